#pragma once

// The writing end of a batch: the runs in sweep order, a summary line each to stdout
// and a refusal's message to stderr, and with --results the runs appended to the
// directory in groups, so that the disk is flushed once for many runs. A group is
// written when it has many runs or bytes or has waited long enough; a run's summary
// line comes once the run is in the directory, under the number it got there.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "record/formatted_run.h"
#include "record/results_directory.h"
#include "shell/batch_progress.h"
#include "shell/freed_aside.h"
#include "shell/sweep.h"

namespace edrive {

class BatchWriter {
 public:
  using Clock = std::chrono::steady_clock;

  // `dir` may be null: then nothing is written but the lines. `progress`, when given,
  // is taken off the terminal before lines are written.
  BatchWriter(record::ResultsDirectory* dir, const Sweep& sweep, std::string programName,
              BatchProgress* progress = nullptr);

  // The runs get their numbers in the whole sweep (run `index` is number index + 1),
  // as a shard's do, instead of the directory's next ones.
  void keepSweepNumbers() { sweepNumbers_ = true; }

  // Run `index` of the sweep; the runs come in sweep order. May write the group
  // (raising record::ResultsError).
  void add(std::size_t index, record::FormattedRun run, Clock::time_point now = Clock::now());
  // Writes the group when it is due: it has waited long enough by `now`.
  void writeIfDue(Clock::time_point now = Clock::now());
  // Writes the group now. Raises record::ResultsError; the group's runs are then not
  // in the directory, and not counted as written.
  void write();

  // Runs whose summary has been told (and, with a directory, that are in it).
  std::size_t written() const { return written_; }
  bool anyRefused() const { return refused_; }

 private:
  void tell(const record::RunRecord& run, int number, std::size_t index);

  record::ResultsDirectory* dir_;
  BatchProgress* progress_;
  const Sweep& sweep_;
  std::string programName_;
  std::vector<record::FormattedRun> group_;
  std::vector<std::size_t> indexes_;  // the sweep index of each run of the group
  std::size_t groupBytes_ = 0;
  Clock::time_point groupStart_{};
  std::size_t written_ = 0;
  bool refused_ = false;
  bool sweepNumbers_ = false;
  std::optional<FreedAside<std::vector<record::FormattedRun>>> writtenRuns_;  // with a directory
};

}  // namespace edrive
