#pragma once

// A results directory: samples.csv and runs.csv (with entries.csv beside them), to
// which each finished run is appended as a whole.
//
// An append reserves the room of its runs.csv rows as NUL bytes and flushes it, writes
// the runs' sample rows at the end of samples.csv and flushes them to the disk, then
// writes the rows over their room, the commit: a run exists once its runs.csv row is
// complete. A program killed anywhere in between leaves a torn tail that cannot pass
// for a row: NULs in runs.csv, and sample rows of runs that have no runs.csv row.
// Opening the directory checks and mends it (directory_mending.h): such a tail is cut,
// and a last row that lost only its line end gets it back; reading ignores the tail.
// So the directory holds whole runs only, and numbering goes on after the last whole
// run. An append of several runs at once costs one flush of each file for them all.
//
// What the check found is kept, so that an append reads nothing back; under the lock
// an append only looks whether the files are still the ones it left (another program
// may share the directory), and checks the directory again when they are not. Appends
// and reads take a lock on the directory, so that several programs may share one
// directory.
//
// All the runs of a directory come from one program (the same entry columns and sample
// columns); a run of another program is refused, and given the program's layout so is
// a directory of another program, on opening.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "record/directory_layout.h"
#include "record/file_access.h"
#include "record/formatted_run.h"
#include "record/run_record.h"

namespace edrive::record {

class ResultsDirectory {
 public:
  // Opens `dir`, creating it (and its parents) when missing, and checks and mends it.
  // A path that exists and is not a directory, or a link to nothing, is refused; so
  // are files that are not `layout`'s, given one. Raises ResultsError.
  explicit ResultsDirectory(std::filesystem::path dir, std::optional<DirectoryLayout> layout = std::nullopt);

  const std::filesystem::path& path() const { return dir_; }

  // The number the next appended run gets.
  int nextRunNumber();

  // Adds one run (its `run` field is not read) and returns the number it got: the
  // next, or `number` when given, which must be larger than the last run's (a shard's
  // runs keep their numbers in the whole sweep). Raises ResultsError for a run of
  // another program, a number already passed or a failing disk, and
  // std::invalid_argument for a number that is not finite; either leaves the
  // directory with whole runs only.
  int append(const RunRecord& run, int number = 0);
  // Adds the runs in their order as one append and returns the number the first got
  // (the others follow it): the next, or `firstNumber` when given, under the same
  // rule. A run that does not fit or a failing disk raises ResultsError and adds none
  // of them.
  int append(std::span<const FormattedRun> runs, int firstNumber = 0);

  // What opening or appending mended since the last call, a line each.
  std::vector<std::string> takeNotes();

 private:
  std::filesystem::path dir_;
  std::optional<DirectoryLayout> layout_;
  // The directory as the last check or append left it.
  struct Kept {
    bool header = false;                     // runs.csv has its header
    std::optional<RunRecord> first;          // the first run, without samples
    int lastRun = 0;                         // 0 for none
    std::vector<std::string> runsHeader;     // as in runs.csv, when it has one
    std::vector<std::string> sampleColumns;  // empty while samples.csv has no header
    FileIdentity runsFile, samplesFile;
  };
  void check();
  void checkIfChanged();

  std::vector<std::string> notes_;
  Kept kept_;
};

// Every whole run of a results directory with its samples, in number order. A missing
// directory, or one that is not a results directory, raises ResultsError.
std::vector<RunRecord> readResults(const std::filesystem::path& dir);

}  // namespace edrive::record
