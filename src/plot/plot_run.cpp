/*
 * Gathers the runs of several results directories into one list, in the order of the paths.
 */
#include "plot/plot_run.h"

#include <system_error>

#include "record/results_directory.h"

namespace edrive::plot {

std::vector<PlotRun> loadRuns(const std::vector<std::filesystem::path>& paths) {
  std::vector<PlotRun> runs;
  for (const auto& path : paths) {
    std::error_code ec;
    std::filesystem::path dir = path;
    // A bare file name such as "runs.csv" has no parent path, so the current directory is read.
    if (std::filesystem::is_regular_file(path, ec)) dir = path.has_parent_path() ? path.parent_path() : ".";
    for (record::RunRecord& r : record::readResults(dir)) {
      PlotRun run;
      run.number = static_cast<int>(runs.size()) + 1;
      // r.run is read here, before r is moved from.
      run.origin = dir.string() + "/" + std::to_string(r.run);
      run.record = std::move(r);
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

}  // namespace edrive::plot
