/*
 * Reduces the given paths to directories, settles their order and reads their runs into one list.
 * The order given stands unless every directory proves a shard of one sweep. loadRuns follows the
 * resulting flag when it numbers the runs.
 */
#include "plot/plot_run.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "record/results_directory.h"
#include "record/shard_file.h"

namespace edrive::plot {

DirectoryOrder directoryOrder(const std::vector<std::filesystem::path>& paths) {
  DirectoryOrder order;
  for (const auto& path : paths) {
    std::error_code ec;
    std::filesystem::path dir = path;
    if (std::filesystem::is_regular_file(path, ec)) dir = path.has_parent_path() ? path.parent_path() : ".";
    order.dirs.push_back(dir);
  }
  // Shards of one and the same sweep hold disjoint blocks in run order.
  std::vector<std::pair<long long, std::filesystem::path>> blocks;
  std::optional<record::ShardDescription> first;
  for (const auto& dir : order.dirs) {
    const std::optional<record::ShardDescription> shard = record::readShardFile(dir);
    // One directory without a shard description, or of another sweep, is enough to keep the given
    // order and leave sweepNumbers false.
    if (!shard || (first && !record::sameSweep(*first, *shard))) return order;
    if (!first) first = shard;
    blocks.emplace_back(shard->first, dir);
  }
  std::stable_sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Every directory has a block here, so the sorted ones refill dirs exactly: blocks starting at
  // 51 and 1 come out as 1, 51.
  for (std::size_t i = 0; i < blocks.size(); ++i) order.dirs[i] = blocks[i].second;
  order.sweepNumbers = !blocks.empty();
  return order;
}

std::vector<PlotRun> loadRuns(const std::vector<std::filesystem::path>& paths) {
  const DirectoryOrder order = directoryOrder(paths);
  std::vector<PlotRun> runs;
  for (const auto& dir : order.dirs) {
    for (record::RunRecord& r : record::readResults(dir)) {
      PlotRun run;
      // Without sweep numbers the count goes on across directories: after three runs, the next
      // directory's first is 4.
      run.number = order.sweepNumbers ? r.run : static_cast<int>(runs.size()) + 1;
      run.origin = dir.string() + "/" + std::to_string(r.run);
      run.record = std::move(r);
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

}  // namespace edrive::plot
