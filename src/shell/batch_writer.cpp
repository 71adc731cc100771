#include "shell/batch_writer.h"

#include <cstdio>
#include <iostream>

#include "engine/run_end_text.h"
#include "shell/results_sink.h"

namespace edrive {

namespace {

// A group is written at whichever of these comes first. A kill loses at most the
// group in hand (the directory keeps whole runs only); the bounds keep the memory it
// takes small and the runs on disk at most about a second behind.
constexpr std::size_t groupRuns = 1000;
constexpr std::size_t groupBytes = 4u << 20;
constexpr auto groupAge = std::chrono::seconds(1);

// What a string holds beyond its own object (short ones live inside it).
std::size_t heapBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

// The memory a run held for writing takes: with figures only it is nearly all in the
// entries' texts (some 20 KB a run), so it too counts toward a group's bytes.
std::size_t heldBytes(const record::FormattedRun& run) {
  const record::RunRecord& r = run.run;
  std::size_t bytes = sizeof run + run.sampleRows.capacity() + run.runsRow.capacity() + heapBytes(r.program) + heapBytes(r.stamp) +
                      heapBytes(r.message) + r.switchTimes.capacity() * sizeof(double);
  for (const record::ParameterEntry& e : r.entries)
    bytes += sizeof e + heapBytes(e.name) + heapBytes(e.label) + heapBytes(e.unit) + heapBytes(e.text) +
             heapBytes(e.word);
  for (const std::string& c : r.samples.columns) bytes += sizeof c + heapBytes(c);
  return bytes;
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string summaryLine(const record::RunRecord& r, int number_, const Sweep& sweep, std::size_t index) {
  std::string line;
  if (r.outcome == Outcome::refused) {
    line = runEndProblem(r, number_);
  } else {
    line = "run " + std::to_string(number_) + ": " + record::outcomeName(r.outcome);
    line += ", end " + number(r.endTime) + " s, peak current " + number(r.peakCurrent) + " A, efficiency " +
            number(r.efficiency);
    if (!r.switchTimes.empty()) {
      line += ", switches at";
      for (double t : r.switchTimes) line += " " + number(t);
      line += " s";
    }
  }
  const auto settings = sweep.settingsOf(index);
  for (std::size_t k = 0; k < settings.size(); ++k)
    line += std::string(k ? ", " : " (") + std::string(sweep.axes[k].name()) + " = " + valueText(settings[k]) +
            (k + 1 == settings.size() ? ")" : "");
  return line;
}

}  // namespace

BatchWriter::BatchWriter(record::ResultsDirectory* dir, const Sweep& sweep, std::string programName,
                         BatchProgress* progress)
    : dir_(dir), progress_(progress), sweep_(sweep), programName_(std::move(programName)) {
  if (dir_) writtenRuns_.emplace();
}

void BatchWriter::tell(const record::RunRecord& run, int number_, std::size_t index) {
  if (progress_) progress_->clear();
  std::cout << summaryLine(run, number_, sweep_, index) << "\n";
  if (run.outcome == Outcome::refused) {
    std::cerr << programName_ << ": " << runEndProblem(run, number_) << "\n";
    refused_ = true;
  }
  ++written_;
}

void BatchWriter::add(std::size_t index, record::FormattedRun run, Clock::time_point now) {
  if (!dir_) {
    tell(run.run, static_cast<int>(index) + 1, index);
    return;
  }
  if (group_.empty()) groupStart_ = now;
  groupBytes_ += heldBytes(run);
  group_.push_back(std::move(run));
  indexes_.push_back(index);
  if (group_.size() >= groupRuns || groupBytes_ >= groupBytes) write();
}

void BatchWriter::writeIfDue(Clock::time_point now) {
  if (!group_.empty() && now - groupStart_ >= groupAge) write();
}

void BatchWriter::write() {
  if (group_.empty()) return;
  std::vector<record::FormattedRun> group = std::move(group_);
  std::vector<std::size_t> indexes = std::move(indexes_);
  group_.clear();
  indexes_.clear();
  groupBytes_ = 0;
  const int first = dir_->append(group, sweepNumbers_ ? static_cast<int>(indexes.front()) + 1 : 0);
  tellMended(*dir_, programName_);  // another program's changes, caught up with
  for (std::size_t k = 0; k < group.size(); ++k) tell(group[k].run, first + static_cast<int>(k), indexes[k]);
  writtenRuns_->letGo(std::move(group));
}

}  // namespace edrive
