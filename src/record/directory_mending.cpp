#include "record/directory_mending.h"

#include <algorithm>

#include "record/csv_text.h"
#include "record/file_access.h"
#include "record/results_error.h"
#include "record/samples_table.h"

namespace edrive::record {

namespace fs = std::filesystem;

namespace {

// The line end a text without one lacks: only the LF after a CR that came.
std::string_view missingLineEnd(std::string_view text) {
  return !text.empty() && text.back() == '\r' ? "\n" : "\r\n";
}

std::string cellsText(std::size_t cells, std::size_t wanted) {
  return std::to_string(cells) + " of " + std::to_string(wanted) + " cells";
}

// What a cut of runs.csv takes away, from `keep` on.
std::string runsCutNote(std::string_view text, std::size_t keep, const RunsTable& runs) {
  const std::string_view tail = text.substr(runs.committedSize);
  std::string note;
  if (tail.find('\0') != std::string_view::npos) {
    note = "cut the end of an append that never finished (" + std::to_string(tail.size()) + " bytes)";
  } else if (runs.header.empty()) {
    note = "cut a header that was never finished";
  } else {
    std::size_t pos = 0;
    note = "cut an unfinished last row (" + cellsText(readRecord(tail, pos).fields.size(), runs.header.size()) + ")";
  }
  if (keep < runs.committedSize && !runs.header.empty()) note += ", and the header written with it";
  return note;
}

void checkRunsBelong(const fs::path& path, const RunsTable& runs, const DirectoryLayout* layout) {
  if (!layout || runs.header.empty()) return;
  // Rows of that layout rely on the first run for their empty cells; new rows fill every cell.
  if (isOlderRunsLayout(runs.header))
    failFile(path, "holds runs in the older layout of runs.csv, which drive-plot still reads; use another directory");
  const bool sameProgram = runs.runs.empty() || runs.runs.front().program == layout->program;
  if (sameProgram && runs.entryNames == layout->entryNames) return;
  const std::string holder = runs.runs.empty() ? "a runs table" : "runs of " + runs.runs.front().program;
  failFile(path, "holds " + holder + " with other parameter entries; use another directory for " + layout->program);
}

// runs.csv mended; `torn` tells whether it ended in the room of an append that never
// finished.
DirectoryState mendRuns(const fs::path& path, const DirectoryLayout* layout, std::vector<std::string>& notes,
                        bool& torn) {
  DirectoryState state;
  FileHandle file = openForWriting(path);
  const std::string text = readAllWithFirstLineWithin(file.get(), path, maxRunsHeaderBytes, runsHeaderTooLong);
  state.runs = parseRunsTable(text, path.string(), RunsKept::firstAndLast);
  torn = tornAppendStart(text) < text.size();
  checkRunsBelong(path, state.runs, layout);
  // Without a whole run the torn tail is the first append's, and its header goes too.
  const std::size_t keep =
      state.runs.runs.empty() && state.runs.committedSize < text.size() ? 0 : state.runs.committedSize;
  if (keep < text.size()) {
    notes.push_back(path.string() + ": " + runsCutNote(text, keep, state.runs));
    truncateDurably(file.get(), static_cast<off_t>(keep), path);
    if (keep == 0) state.runs = RunsTable();
  }
  if (state.runs.lineEndMissing) {
    const std::string_view end = missingLineEnd(text);
    appendReserved(file.get(), end, path);
    state.runs.committedSize += end.size();
    state.runs.lineEndMissing = false;
    notes.push_back(path.string() + ": the last row had no line end; it was added");
  }
  return state;
}

// The first line of samples.csv, when it is the header of a samples table (of the
// layout's program, given one); nullopt for one that was never finished. Refuses anything else.
std::optional<std::vector<std::string>> samplesHeader(int fd, const fs::path& path, off_t size,
                                                      const DirectoryLayout* layout) {
  constexpr std::size_t longest = 65536;  // far more than any header of ours
  const std::string first = readRange(fd, 0, std::min<std::size_t>(static_cast<std::size_t>(size), longest), path);
  std::size_t pos = 0;
  const CsvRecord head = readRecord(first, pos);
  const std::string whose = layout ? "the samples table of " + layout->program : "a samples table";
  if (head.end == RecordEnd::endOfText && first.size() == static_cast<std::size_t>(size)) {
    const bool unfinished = layout ? samplesHeaderLine(layout->sampleColumns).starts_with(first)
                                   : couldBeUnfinishedSamplesHeader(head.fields);
    if (unfinished) return std::nullopt;
  }
  if (head.end != RecordEnd::lineEnd || head.fields.empty() || head.fields[0] != "run")
    failFile(path, "not " + whose);
  std::vector<std::string> columns(head.fields.begin() + 1, head.fields.end());
  if (layout && columns != layout->sampleColumns) failFile(path, "not " + whose + "; use another directory");
  return columns;
}

struct SamplesEnd {
  off_t end = 0;               // where the rows of committed runs end
  std::size_t rowsCut = 0;     // rows of a run that runs.csv does not hold
  long long runCut = 0;        // the number of that run (the last of them)
  long long firstRunCut = 0;   // the first of them
  std::size_t unfinishedCells = 0;  // cells of an unfinished last row of a committed run, cut
  bool unfinished = false;
  bool lineEndMissing = false;  // the last row is whole but has no line end
};

// Where the sample rows of the committed runs end: from the end of the file, cuts
// the rows of runs after `lastRun` and a last line that is no whole row. Only the rows
// of one torn append can be there, so this reads back no further than they reach.
// An append of several runs reserves its room in runs.csv before it writes their
// samples, so rows of more than the next run are a torn append's only when runs.csv
// ended in such room (`torn`).
SamplesEnd committedSamplesEnd(int fd, const fs::path& path, int lastRun, std::size_t cells, bool torn) {
  SamplesEnd result;
  const off_t size = fileSize(fd, path);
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
  // Without room in runs.csv only the run after the last whole one can have been torn:
  // rows of a later run are not the tail of an append (runs.csv lost its rows, say) and
  // are not cut.
  auto cutRow = [&](long long number) {
    if (!torn && number > static_cast<long long>(lastRun) + 1)
      failFile(path, "holds rows of run " + std::to_string(number) + ", but runs.csv ends " +
                         (lastRun == 0 ? std::string("before run 1") : "at run " + std::to_string(lastRun)));
    if (result.rowsCut++ == 0) result.runCut = number;
    result.firstRunCut = number;
  };
  off_t end = size;
  while (end > 0) {
    const off_t start = lineStart(end);
    std::string_view line(tail.data() + (start - tailStart), static_cast<std::size_t>(end - start));
    if (start == 0) break;  // the header
    if (line.back() == '\n') {
      auto number = parseIntegerCell(line.substr(0, line.find(',')));
      if (!number) failFile(path, "a row without a run number near its end");
      if (*number <= lastRun) break;
      cutRow(*number);
    } else {
      // The last line, without its line end: a whole row of a committed run stays.
      std::size_t pos = 0;
      const CsvRecord rec = readRecord(line, pos);
      int number = 0;
      std::vector<double> row;
      std::string error;
      const bool whole = rec.end == RecordEnd::endOfText && rec.fields.size() == cells &&
                         readSampleRow(rec.fields, number, row, error);
      auto lead = rec.fields.size() > 1 ? parseIntegerCell(rec.fields[0]) : std::nullopt;
      if (whole && number <= lastRun) {
        result.lineEndMissing = true;
        break;
      }
      if (lead && *lead > lastRun) {
        cutRow(*lead);  // a torn row of the run that was never committed
      } else {
        result.unfinished = true;
        result.unfinishedCells = rec.fields.size();
      }
    }
    end = start;
  }
  result.end = end;
  return result;
}

void mendSamples(const fs::path& path, const DirectoryLayout* layout, DirectoryState& state, bool torn,
                 std::vector<std::string>& notes) {
  if (!openIfExists(path).isOpen()) return;
  FileHandle file = openForWriting(path);
  const off_t size = fileSize(file.get(), path);
  if (size == 0) return;
  const auto columns = samplesHeader(file.get(), path, size, layout);
  if (!columns) {
    notes.push_back(path.string() + ": cut a header that was never finished");
    truncateDurably(file.get(), 0, path);
    return;
  }
  const int lastRun = state.runs.runs.empty() ? 0 : state.runs.runs.back().run;
  SamplesEnd kept = committedSamplesEnd(file.get(), path, lastRun, columns->size() + 1, torn);
  if (lastRun == 0) kept.end = 0;  // no whole run: the header was the first append's
  if (kept.rowsCut > 0)
    notes.push_back(path.string() + ": cut " + std::to_string(kept.rowsCut) + " rows of " +
                    (kept.runCut == kept.firstRunCut ? "run " + std::to_string(kept.runCut)
                                                     : "runs " + std::to_string(kept.firstRunCut) + " to " +
                                                           std::to_string(kept.runCut)) +
                    ", which runs.csv does not hold");
  if (kept.unfinished)
    notes.push_back(path.string() + ": cut an unfinished last row (" + cellsText(kept.unfinishedCells, columns->size() + 1) + ")");
  if (kept.end < size) truncateDurably(file.get(), kept.end, path);
  if (kept.end > 0) state.sampleColumns = *columns;
  if (kept.lineEndMissing) {
    const std::string last = readRange(file.get(), size - 1, 1, path);
    appendReserved(file.get(), missingLineEnd(last), path);
    notes.push_back(path.string() + ": the last row had no line end; it was added");
  }
}

}  // namespace

DirectoryState mendDirectory(const fs::path& dir, const DirectoryLayout* layout, std::vector<std::string>& notes) {
  bool torn = false;
  DirectoryState state = mendRuns(dir / runsFileName, layout, notes, torn);
  mendSamples(dir / samplesFileName, layout, state, torn, notes);
  return state;
}

}  // namespace edrive::record
