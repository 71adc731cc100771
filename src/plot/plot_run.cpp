#include "plot/plot_run.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "record/results_directory.h"
#include "record/shard_file.h"

namespace edrive::plot {

namespace {

// Whether every directory is a shard of one and the same sweep.
bool shardsOfOneSweep(const std::vector<std::filesystem::path>& dirs) {
  std::optional<record::ShardDescription> first;
  for (const auto& dir : dirs) {
    const std::optional<record::ShardDescription> shard = record::readShardFile(dir);
    if (!shard || (first && !record::sameSweep(*first, *shard))) return false;
    if (!first) first = shard;
  }
  return true;
}

}  // namespace

std::vector<PlotRun> loadRuns(const std::vector<std::filesystem::path>& paths) {
  std::vector<std::filesystem::path> dirs;
  for (const auto& path : paths) {
    std::error_code ec;
    std::filesystem::path dir = path;
    if (std::filesystem::is_regular_file(path, ec)) dir = path.has_parent_path() ? path.parent_path() : ".";
    dirs.push_back(dir);
  }
  const bool oneSweep = shardsOfOneSweep(dirs);
  std::vector<PlotRun> runs;
  for (const auto& dir : dirs) {
    for (record::RunRecord& r : record::readResults(dir)) {
      PlotRun run;
      run.number = oneSweep ? r.run : static_cast<int>(runs.size()) + 1;
      run.origin = dir.string() + "/" + std::to_string(r.run);
      run.record = std::move(r);
      runs.push_back(std::move(run));
    }
  }
  if (oneSweep)
    std::stable_sort(runs.begin(), runs.end(), [](const PlotRun& a, const PlotRun& b) { return a.number < b.number; });
  return runs;
}

}  // namespace edrive::plot
