#include "record/results_directory.h"

#include <stdexcept>
#include <system_error>

#include "record/csv_text.h"
#include "record/directory_mending.h"
#include "record/file_access.h"
#include "record/results_error.h"
#include "record/runs_table.h"
#include "record/samples_table.h"

namespace edrive::record {

namespace fs = std::filesystem;

namespace {

void checkRun(const RunRecord& run) {
  for (std::size_t i = 0; i < run.entries.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (run.entries[i].name == run.entries[j].name)
        throw std::invalid_argument("two entries named " + run.entries[i].name);
  if (run.samples.values.size() != run.samples.rowCount() * run.samples.columns.size())
    throw std::invalid_argument("a sample table with a broken last row");
}

// A run that does not fit the directory's columns is refused before anything is written.
void checkFits(const fs::path& dir, const DirectoryState& state, const RunRecord& run) {
  if (!state.runs.runs.empty() && isOlderRunsLayout(state.runs.header))
    throw ResultsError(dir.string() + ": holds runs in the older layout of runs.csv; use another directory");
  if (!state.runs.header.empty()) {
    const bool noRun = state.runs.runs.empty();
    bool same = (noRun || state.runs.runs.front().program == run.program) && state.runs.header == runsHeader(run);
    if (!same)
      throw ResultsError(dir.string() + ": holds " + (noRun ? "a runs table" : "runs of " + state.runs.runs.front().program) +
                         " with other parameter entries; use another directory for " + run.program);
  }
  if (!state.runs.runs.empty() && state.runs.runs.back().run >= maxRunNumber)
    throw ResultsError(dir.string() + ": holds run " + std::to_string(maxRunNumber) +
                       ", the last number a directory takes; use another directory");
  if (!state.sampleColumns.empty() && !run.samples.columns.empty() &&
      state.sampleColumns != run.samples.columns)
    throw ResultsError(dir.string() + ": its samples have other columns than those of " + run.program);
}

}  // namespace

ResultsDirectory::ResultsDirectory(fs::path dir, std::optional<DirectoryLayout> layout)
    : dir_(std::move(dir)), layout_(std::move(layout)) {
  std::error_code ec;
  fs::file_status status = fs::status(dir_, ec);
  if (fs::exists(status) && !fs::is_directory(status))
    throw ResultsError(dir_.string() + ": exists and is not a directory");
  if (!fs::exists(status) && fs::is_symlink(fs::symlink_status(dir_, ec))) {
    // A directory is not made where a link points: the user would not find it there.
    const fs::path target = fs::read_symlink(dir_, ec);
    throw ResultsError(dir_.string() + ": a symbolic link to " + target.string() + ", which does not exist");
  }
  if (!fs::exists(status)) {
    fs::create_directories(dir_, ec);
    if (ec) throw ResultsError(dir_.string() + ": " + ec.message());
  }
  DirectoryLock lock(dir_, true);
  mendDirectory(dir_, layout_ ? &*layout_ : nullptr, notes_);
}

std::vector<std::string> ResultsDirectory::takeNotes() { return std::move(notes_); }

int ResultsDirectory::nextRunNumber() {
  DirectoryLock lock(dir_, true);
  DirectoryState state = mendDirectory(dir_, layout_ ? &*layout_ : nullptr, notes_);
  return state.runs.runs.empty() ? 1 : state.runs.runs.back().run + 1;
}

int ResultsDirectory::append(const RunRecord& run, int givenNumber) {
  checkRun(run);
  DirectoryLock lock(dir_, true);
  DirectoryState state = mendDirectory(dir_, layout_ ? &*layout_ : nullptr, notes_);
  checkFits(dir_, state, run);
  const bool firstRun = state.runs.runs.empty();
  const int next = firstRun ? 1 : state.runs.runs.back().run + 1;
  if (givenNumber != 0 && (givenNumber < next || givenNumber > maxRunNumber))
    throw ResultsError(dir_.string() + ": cannot add run " + std::to_string(givenNumber) +
                       (givenNumber < next ? ", it holds run " + std::to_string(next - 1) + " already"
                                           : ", past the last number a directory takes"));
  const int number = givenNumber != 0 ? givenNumber : next;

  // Everything is formatted before the first byte is written, so a number that is
  // not finite leaves the files as they were.
  std::string samples;
  const bool samplesHeader = state.sampleColumns.empty() && !run.samples.columns.empty();
  if (samplesHeader) samples = samplesHeaderLine(run.samples.columns);
  appendSampleRows(samples, run.samples, number);
  std::string row;
  if (state.runs.header.empty()) {
    for (const std::string& cell : runsHeader(run)) {
      if (!row.empty()) row += ',';
      appendField(row, cell);
    }
    endRecord(row);
  }
  appendRunRow(row, run, number);

  if (!samples.empty()) {
    FileHandle samplesFile = openForAppend(dir_ / samplesFileName);
    if (samplesHeader && fileSize(samplesFile.get(), dir_ / samplesFileName) != 0)
      truncateDurably(samplesFile.get(), 0, dir_ / samplesFileName);  // rows of no committed run
    appendDurably(samplesFile.get(), samples, dir_ / samplesFileName);
  }
  if (firstRun) {
    replaceFile(dir_ / entriesFileName, entriesFileText(run));
    syncDirectory(dir_);
  }
  // The commit: a kill leaves the row whole or a tail that holds a NUL.
  FileHandle runsFile = openForWriting(dir_ / runsFileName);
  appendReserved(runsFile.get(), row, dir_ / runsFileName);
  return number;
}

std::vector<RunRecord> readResults(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ResultsError(dir.string() + ": not a directory");
  DirectoryLock lock(dir, false);
  FileHandle runsFile = openIfExists(dir / runsFileName);
  if (!runsFile.isOpen()) throw ResultsError(dir.string() + ": no runs.csv, not a results directory");
  std::vector<RunRecord> runs =
      parseRunsTable(readAllWithFirstLineWithin(runsFile.get(), dir / runsFileName, maxRunsHeaderBytes,
                                                runsHeaderTooLong),
                     (dir / runsFileName).string())
          .runs;
  FileHandle entriesFile = openIfExists(dir / entriesFileName);
  if (entriesFile.isOpen())
    applyEntriesFile(runs, readAll(entriesFile.get(), dir / entriesFileName), (dir / entriesFileName).string());
  FileHandle samplesFile = openIfExists(dir / samplesFileName);
  if (samplesFile.isOpen()) {
    SamplesFile samples =
        parseSamplesFile(readAll(samplesFile.get(), dir / samplesFileName), (dir / samplesFileName).string());
    for (RunRecord& run : runs) {
      auto it = samples.runs.find(run.run);
      if (it != samples.runs.end()) {
        run.samples = std::move(it->second);
      } else {
        run.samples.columns = samples.columns;
      }
    }
  }
  return runs;
}

}  // namespace edrive::record
