#pragma once

// What the runs of one program look like in a results directory: its name, the
// entry columns of runs.csv and the sample columns of samples.csv. A directory opened
// with it refuses files of another program before anything is written.

#include <string>
#include <vector>

#include "record/run_record.h"

namespace edrive::record {

struct DirectoryLayout {
  std::string program;
  std::vector<std::string> entryNames;
  std::vector<std::string> sampleColumns;
};

// The layout of the directories that take `run`.
inline DirectoryLayout layoutOf(const RunRecord& run) {
  DirectoryLayout layout;
  layout.program = run.program;
  for (const ParameterEntry& e : run.entries) layout.entryNames.push_back(e.name);
  layout.sampleColumns = run.samples.columns;
  return layout;
}

}  // namespace edrive::record
