#pragma once

// The runs a plot shows: read from one or more results directories and numbered one
// after the other across them, so that runs of several directories stay apart. The
// directories of the shards of one sweep are one sweep: their runs keep their
// numbers and come in that order, whatever the order of the directories.

#include <filesystem>
#include <string>
#include <vector>

#include "record/run_record.h"

namespace edrive::plot {

struct PlotRun {
  int number = 0;        // 1, 2, … across every directory read
  std::string origin;    // the directory and the run's own number there: "out/3"
  record::RunRecord record;
};

// Every run of each path in order (the shards of one sweep in run order). A path is a results directory or one of its files
// (runs.csv, samples.csv). Raises record::ResultsError.
std::vector<PlotRun> loadRuns(const std::vector<std::filesystem::path>& paths);

}  // namespace edrive::plot
