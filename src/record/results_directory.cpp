#include "record/results_directory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "record/csv_text.h"
#include "record/file_access.h"
#include "record/results_error.h"
#include "record/runs_table.h"
#include "record/samples_table.h"

namespace edrive::record {

namespace fs = std::filesystem;

namespace {

constexpr const char* samplesName = "samples.csv";
constexpr const char* runsName = "runs.csv";
constexpr const char* entriesName = "entries.csv";

// Where the sample rows of the committed runs end: cuts, from the end of the file, a
// last line without its line end and every row of a run above `lastRun`. Only the rows
// of one torn append can be there, so this reads back no further than they reach.
off_t committedSamplesEnd(int fd, const fs::path& path, int lastRun) {
  const off_t size = fileSize(fd, path);
  if (lastRun == 0) return 0;
  constexpr off_t block = 65536;
  std::string tail;  // the bytes [tailStart, size)
  off_t tailStart = size;
  // Where the line that ends at `end` starts: after the last '\n' before its own last byte.
  auto lineStart = [&](off_t end) -> off_t {
    while (true) {
      const off_t limit = end - 1;
      if (limit > tailStart) {
        std::size_t at = tail.rfind('\n', static_cast<std::size_t>(limit - tailStart - 1));
        if (at != std::string::npos) return tailStart + static_cast<off_t>(at) + 1;
      }
      if (tailStart == 0) return 0;
      const off_t from = tailStart > block ? tailStart - block : 0;
      tail.insert(0, readRange(fd, from, static_cast<std::size_t>(tailStart - from), path));
      tailStart = from;
    }
  };
  off_t end = size;
  while (end > 0) {
    const off_t start = lineStart(end);
    std::string_view line(tail.data() + (start - tailStart), static_cast<std::size_t>(end - start));
    if (line.back() == '\n') {
      if (start == 0) break;  // the header
      auto number = parseIntegerCell(line.substr(0, line.find(',')));
      if (!number) failFile(path, "a row without a run number near its end");
      if (*number <= lastRun) break;
    }
    end = start;  // a torn last line, or a row of a run that was never committed
  }
  return end;
}

struct DirectoryState {
  RunsTable runs;
  std::vector<std::string> sampleColumns;  // empty when samples.csv has no header yet
};

// Cuts a torn tail off both files; the directory lock is held.
DirectoryState mend(const fs::path& dir) {
  DirectoryState state;
  FileHandle runsFile = openForAppend(dir / runsName);
  const std::string runsText = readAll(runsFile.get(), dir / runsName);
  state.runs = parseRunsTable(runsText, runsName);
  const int lastRun = state.runs.runs.empty() ? 0 : state.runs.runs.back().run;
  // No whole run: even a header (the first append's) may be torn, so start afresh.
  const std::size_t runsEnd = lastRun == 0 ? 0 : state.runs.committedSize;
  if (runsEnd < runsText.size()) truncateDurably(runsFile.get(), static_cast<off_t>(runsEnd), dir / runsName);
  if (lastRun == 0) state.runs.header.clear();

  FileHandle samplesFile = openIfExists(dir / samplesName);
  if (!samplesFile.isOpen()) return state;
  samplesFile = openForAppend(dir / samplesName);
  const off_t size = fileSize(samplesFile.get(), dir / samplesName);
  const off_t end = committedSamplesEnd(samplesFile.get(), dir / samplesName, lastRun);
  if (end < size) truncateDurably(samplesFile.get(), end, dir / samplesName);
  if (end > 0) {
    std::string first = readRange(samplesFile.get(), 0, static_cast<std::size_t>(std::min<off_t>(end, 65536)),
                                  dir / samplesName);
    std::size_t pos = 0;
    CsvRecord head = readRecord(first, pos);
    if (head.end != RecordEnd::lineEnd || head.fields.empty() || head.fields[0] != "run")
      failFile(dir / samplesName, "not the samples table of a results directory");
    state.sampleColumns.assign(head.fields.begin() + 1, head.fields.end());
  }
  return state;
}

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
  if (!state.runs.runs.empty()) {
    const RunRecord& first = state.runs.runs.front();
    bool same = first.program == run.program && state.runs.header == runsHeader(run);
    if (!same)
      throw ResultsError(dir.string() + ": holds runs of " + first.program +
                         " with other parameter entries; use another directory for " + run.program);
  }
  if (!state.sampleColumns.empty() && !run.samples.columns.empty() &&
      state.sampleColumns != run.samples.columns)
    throw ResultsError(dir.string() + ": its samples have other columns than those of " + run.program);
}

}  // namespace

ResultsDirectory::ResultsDirectory(fs::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  fs::file_status status = fs::status(dir_, ec);
  if (fs::exists(status) && !fs::is_directory(status))
    throw ResultsError(dir_.string() + ": exists and is not a directory");
  if (!fs::exists(status)) {
    fs::create_directories(dir_, ec);
    if (ec) throw ResultsError(dir_.string() + ": " + ec.message());
  }
  DirectoryLock lock(dir_, true);
  mend(dir_);
}

int ResultsDirectory::nextRunNumber() const {
  DirectoryLock lock(dir_, true);
  DirectoryState state = mend(dir_);
  return state.runs.runs.empty() ? 1 : state.runs.runs.back().run + 1;
}

int ResultsDirectory::append(const RunRecord& run) {
  checkRun(run);
  DirectoryLock lock(dir_, true);
  DirectoryState state = mend(dir_);
  checkFits(dir_, state, run);
  const bool firstRun = state.runs.runs.empty();
  const int number = firstRun ? 1 : state.runs.runs.back().run + 1;

  // Everything is formatted before the first byte is written, so a number that is
  // not finite leaves the files as they were.
  std::string samples;
  const bool samplesHeader = state.sampleColumns.empty() && !run.samples.columns.empty();
  if (samplesHeader) samples = samplesHeaderLine(run.samples.columns);
  appendSampleRows(samples, run.samples, number);
  std::string row;
  if (firstRun) {
    for (const std::string& cell : runsHeader(run)) {
      if (!row.empty()) row += ',';
      appendField(row, cell);
    }
    endRecord(row);
  }
  appendRunRow(row, run, number, firstRun ? nullptr : &state.runs.runs.front());

  if (!samples.empty()) {
    FileHandle samplesFile = openForAppend(dir_ / samplesName);
    if (samplesHeader && fileSize(samplesFile.get(), dir_ / samplesName) != 0)
      truncateDurably(samplesFile.get(), 0, dir_ / samplesName);  // rows of no committed run
    appendDurably(samplesFile.get(), samples, dir_ / samplesName);
  }
  if (firstRun) {
    replaceFile(dir_ / entriesName, entriesFileText(run));
    syncDirectory(dir_);
  }
  FileHandle runsFile = openForAppend(dir_ / runsName);
  appendDurably(runsFile.get(), row, dir_ / runsName);
  return number;
}

std::vector<RunRecord> readResults(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ResultsError(dir.string() + ": not a directory");
  DirectoryLock lock(dir, false);
  FileHandle runsFile = openIfExists(dir / runsName);
  if (!runsFile.isOpen()) throw ResultsError(dir.string() + ": no runs.csv, not a results directory");
  std::vector<RunRecord> runs = parseRunsTable(readAll(runsFile.get(), dir / runsName), runsName).runs;
  FileHandle entriesFile = openIfExists(dir / entriesName);
  if (entriesFile.isOpen()) applyEntriesFile(runs, readAll(entriesFile.get(), dir / entriesName), entriesName);
  FileHandle samplesFile = openIfExists(dir / samplesName);
  if (samplesFile.isOpen()) {
    SamplesFile samples = parseSamplesFile(readAll(samplesFile.get(), dir / samplesName), samplesName);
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
