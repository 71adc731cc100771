/*
 * Appends runs to a results directory under an exclusive lock and reads them back under a shared
 * one. kept_ holds what the last check or append found, and a new check replaces it once runs.csv
 * or samples.csv has another identity. An append first settles numbers, columns and text in local
 * copies, then reserves room in runs.csv, writes the samples and, for a first run, entries.csv,
 * and fills the room last. A run therefore counts only once its row stands in runs.csv.
 * readResults joins the three files by run number and mends nothing.
 */
#include "record/results_directory.h"

#include <unistd.h>

#include <cerrno>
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

// A run that does not fit the directory's columns is refused before anything is written.
void checkFits(const fs::path& dir, const std::vector<std::string>& header, const std::optional<RunRecord>& first,
               const std::vector<std::string>& sampleColumns, const RunRecord& run) {
  if (first && isOlderRunsLayout(header))
    throw ResultsError(dir.string() + ": holds runs in the older layout of runs.csv; use another directory");
  // An empty header means there is no table yet, so the run sets the columns. With a header but no
  // run, the header alone decides.
  if (!header.empty()) {
    const bool noRun = !first;
    bool same = (noRun || first->program == run.program) && isRunsHeaderOf(header, run);
    if (!same)
      throw ResultsError(dir.string() + ": holds " + (noRun ? "a runs table" : "runs of " + first->program) +
                         " with other parameter entries; use another directory for " + run.program);
  }
  // Columns are compared only when both sides have some, so runs with and without samples can
  // share a directory.
  if (!sampleColumns.empty() && !run.samples.columns.empty() && sampleColumns != run.samples.columns)
    throw ResultsError(dir.string() + ": its samples have other columns than those of " + run.program);
}

}  // namespace

ResultsDirectory::ResultsDirectory(fs::path dir, std::optional<DirectoryLayout> layout)
    : dir_(std::move(dir)), layout_(std::move(layout)) {
  std::error_code ec;
  // status follows links, so a link to an existing directory is accepted; a link that leads
  // nowhere counts as not existing and is caught below.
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
  // Exclusive even though no run is added yet, because the check may cut or complete the files.
  DirectoryLock lock(dir_, true);
  check();
}

// The lock must be held.
void ResultsDirectory::check() {
  DirectoryState state = mendDirectory(dir_, layout_ ? &*layout_ : nullptr, notes_);
  // Starting from an empty Kept drops the earlier findings, such as a last run number that no
  // longer holds.
  kept_ = Kept();
  kept_.header = !state.runs.header.empty();
  kept_.runsHeader = std::move(state.runs.header);
  if (!state.runs.runs.empty()) {
    // With a single run, front and back are the same record, so its number is read before the
    // record is moved away.
    kept_.lastRun = state.runs.runs.back().run;
    kept_.first = std::move(state.runs.runs.front());
  }
  kept_.sampleColumns = std::move(state.sampleColumns);
  // Taken after the mending, which may change the sizes; otherwise the next call would take our
  // own changes for another program's.
  kept_.runsFile = identityOf(dir_ / runsFileName);
  kept_.samplesFile = identityOf(dir_ / samplesFileName);
}

// The lock must be held. Another program that appended (or anyone who changed the
// files) is caught up with by a new check.
void ResultsDirectory::checkIfChanged() {
  if (identityOf(dir_ / runsFileName) != kept_.runsFile || identityOf(dir_ / samplesFileName) != kept_.samplesFile)
    check();
}

// Moving the list out leaves it empty, so each note is handed over once.
std::vector<std::string> ResultsDirectory::takeNotes() { return std::move(notes_); }

// The lock ends with this call, so the number is a forecast that another program may take before
// the append.
int ResultsDirectory::nextRunNumber() {
  DirectoryLock lock(dir_, true);
  checkIfChanged();
  return kept_.lastRun + 1;
}

int ResultsDirectory::append(const RunRecord& run, int givenNumber) {
  int number = givenNumber;
  if (number == 0) {
    // The lock must end with this block: the append below takes its own and would otherwise wait
    // for this one forever.
    DirectoryLock lock(dir_, true);
    checkIfChanged();
    number = kept_.lastRun + 1;
  }
  const FormattedRun formatted[] = {formatRun(run, number)};
  // Passes the given number, not the forecast: with 0, a number taken in the meantime leads to
  // renumbering instead of a refusal.
  return append(formatted, givenNumber);
}

int ResultsDirectory::append(std::span<const FormattedRun> runs, int givenNumber) {
  DirectoryLock lock(dir_, true);
  checkIfChanged();
  const int next = kept_.lastRun + 1;
  // A number may skip ahead but not back: after run 7, 5 is refused, while two runs given 12
  // become 12 and 13.
  if (givenNumber != 0 && givenNumber < next)
    throw ResultsError(dir_.string() + ": cannot add run " + std::to_string(givenNumber) + ", it holds run " +
                       std::to_string(kept_.lastRun) + " already");
  const int firstNumber = givenNumber != 0 ? givenNumber : next;
  if (runs.empty()) return firstNumber;
  const int before = firstNumber - 1;  // the number the runs come after
  // Added as long long, since the sum could overflow an int.
  if (static_cast<long long>(before) + static_cast<long long>(runs.size()) > maxRunNumber)
    throw ResultsError(dir_.string() + ": " +
                       (before >= maxRunNumber ? "holds run " + std::to_string(maxRunNumber) + ", the last number a directory takes"
                                               : "has no numbers left for " + std::to_string(runs.size()) + " runs after run " +
                                                     std::to_string(before) + " (the last is " +
                                                     std::to_string(maxRunNumber) + ")") +
                       "; use another directory");

  // Everything is checked and formatted before the first byte is written.
  std::vector<std::string> header = kept_.runsHeader;
  // These copies grow with the batch while kept_ stays as it was, so a refusal halfway through
  // changes nothing.
  std::optional<RunRecord> first = kept_.first;
  std::vector<std::string> sampleColumns = kept_.sampleColumns;
  // samples.csv gets the pieces in turn: the header when it has none, then each run's
  // rows as they were formatted (renumbered only if another program took their numbers).
  std::vector<std::string_view> samples;
  std::string samplesHeaderText;
  std::vector<std::string> renumbered;
  // `samples` holds views into these strings. Without the reserve, a growing vector would move
  // them and could leave the views dangling.
  renumbered.reserve(runs.size());
  std::string rows;
  // True when this append has to write the samples header: some run has sample columns and the
  // directory has none so far.
  const bool samplesHeader = [&] {
    for (const FormattedRun& f : runs)
      if (!f.run.samples.columns.empty()) return sampleColumns.empty();
    return false;
  }();
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const RunRecord& run = runs[k].run;
    // The copies already include the earlier runs of this batch, so its second run is checked
    // against its first even in an empty directory.
    checkFits(dir_, header, first, sampleColumns, run);
    const int number = firstNumber + static_cast<int>(k);
    if (sampleColumns.empty() && !run.samples.columns.empty()) {
      sampleColumns = run.samples.columns;
      samplesHeaderText = samplesHeaderLine(sampleColumns);
      samples.push_back(samplesHeaderText);
    }
    if (!runs[k].sampleRows.empty()) {
      if (runs[k].number == number) {
        samples.push_back(runs[k].sampleRows);
      } else {
        renumbered.push_back(renumberSampleRows(runs[k].sampleRows, number));
        samples.push_back(renumbered.back());
      }
    }
    if (header.empty()) {
      header = runsHeader(run);
      for (std::size_t i = 0; i < header.size(); ++i) {
        if (i) rows += ',';
        appendField(rows, header[i]);
      }
      endRecord(rows);
    }
    // The formatted row contains its number, so it is used only when that number still holds;
    // otherwise the row is made again from the record.
    if (runs[k].number == number && !runs[k].runsRow.empty())
      rows += runs[k].runsRow;
    else
      appendRunRow(rows, run, number);
    if (!first) {
      first = run;
      first->samples.values = {};
    }
  }

  // Asks kept_, because the local `first` has been set by the loop even in a directory without
  // runs.
  const bool firstRun = !kept_.first;
  FileHandle runsFile = openForWriting(dir_ / runsFileName);
  // The room comes before any sample row. A kill in between leaves NULs in runs.csv, by which the
  // mending knows that rows of several unknown runs come from one torn append.
  const off_t room = reserveRoom(runsFile.get(), rows.size(), dir_ / runsFileName);
  try {
    if (!samples.empty()) {
      FileHandle samplesFile = openForAppend(dir_ / samplesFileName);
      if (samplesHeader && fileSize(samplesFile.get(), dir_ / samplesFileName) != 0)
        truncateDurably(samplesFile.get(), 0, dir_ / samplesFileName);  // rows of no committed run
      appendDurably(samplesFile.get(), samples, dir_ / samplesFileName);
    }
    if (firstRun) {
      // Written before the commit, so that a first run does not appear in runs.csv ahead of its
      // entries file.
      replaceFile(dir_ / entriesFileName, entriesFileText(*first));
      syncDirectory(dir_);
    }
  } catch (...) {
    // The room goes again; should even that fail, the next opening cuts it (a NUL tail).
    const int error = errno;
    if (::ftruncate(runsFile.get(), room) != 0) errno = error;
    throw;
  }
  // The commit: a kill leaves the rows whole or a tail that holds a NUL.
  fillRoom(runsFile.get(), room, rows, dir_ / runsFileName);

  // kept_ follows only after the commit. The new identities keep the next call from taking this
  // append for another program's.
  kept_.header = true;
  kept_.runsHeader = std::move(header);
  kept_.first = std::move(first);
  // Three runs from number 8 on end at 10.
  kept_.lastRun = firstNumber + static_cast<int>(runs.size()) - 1;
  kept_.sampleColumns = std::move(sampleColumns);
  kept_.runsFile = identityOf(dir_ / runsFileName);
  kept_.samplesFile = identityOf(dir_ / samplesFileName);
  return firstNumber;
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
  // entries.csv and samples.csv may be missing, unlike runs.csv; the records then keep what their
  // rows gave.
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
        // A run without sample rows still gets the column names of the file.
        run.samples.columns = samples.columns;
      }
    }
  }
  return runs;
}

}  // namespace edrive::record
