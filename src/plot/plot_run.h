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

// The results directories of `paths` (a path may name one of a directory's files) in
// the order their runs are drawn: the shards of one sweep by their blocks, their runs
// keeping their numbers in the sweep (`sweepNumbers`); other directories as given.
struct DirectoryOrder {
  std::vector<std::filesystem::path> dirs;
  bool sweepNumbers = false;
};
DirectoryOrder directoryOrder(const std::vector<std::filesystem::path>& paths);

// Every run of each path in order (the shards of one sweep in run order). A path is a results directory or one of its files
// (runs.csv, samples.csv). Raises record::ResultsError.
std::vector<PlotRun> loadRuns(const std::vector<std::filesystem::path>& paths);

}  // namespace edrive::plot
