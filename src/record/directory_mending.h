#pragma once

// The check a results directory gets when it is opened for writing, and again under
// the lock whenever another program has appended since: what is not a results directory's (or, given a layout,
// not the program's) is refused before a byte changes; the tail of an append that never
// finished is cut; a last row that lost only its line end gets it back. Each change is
// told in a line of `notes`, so that the directory is never mended in silence.

#include <filesystem>
#include <string>
#include <vector>

#include "record/directory_layout.h"
#include "record/runs_table.h"

namespace edrive::record {

inline constexpr const char* samplesFileName = "samples.csv";
inline constexpr const char* runsFileName = "runs.csv";
inline constexpr const char* entriesFileName = "entries.csv";

// The directory as the check leaves it.
struct DirectoryState {
  RunsTable runs;                          // the header stays when it has no runs yet; only the first and last runs
  std::vector<std::string> sampleColumns;  // empty when samples.csv has no header yet
};

// The directory's lock must be held exclusively. `layout` may be null: then only what
// belongs to no results directory is refused. Raises ResultsError naming the file.
DirectoryState mendDirectory(const std::filesystem::path& dir, const DirectoryLayout* layout,
                             std::vector<std::string>& notes);

}  // namespace edrive::record
