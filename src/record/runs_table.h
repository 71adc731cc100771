#pragma once

// The layout of runs.csv, one row a run:
//   run,program,stamp,<one column per parameter entry, by field name>,
//   outcome,error,message,end_s,switch_s,peak_I_A,A_J,P_J,efficiency,Ikvt_A2s,IkvR_A2s
// The entry columns are those of the directory's first run. Its row fills them all;
// every later row fills only the entries whose value differs from the first run's and
// leaves the others empty, so the table stays rectangular. switch_s holds the stage
// switch times separated by blanks; error and message are empty unless refused, and a
// refused run leaves its result columns empty.
//
// Beside it, entries.csv (entry,name,label,unit,text) describes the entry columns for
// plots and the report; it is written with the first run.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/run_record.h"

namespace edrive::record {

std::vector<std::string> runsHeader(const RunRecord& first);
// One row; `first` is null for the first run of a directory.
void appendRunRow(std::string& out, const RunRecord& run, int number, const RunRecord* first);

std::string entriesFileText(const RunRecord& first);

// The highest run number a directory holds.
inline constexpr int maxRunNumber = 1000000000;

// runs.csv as read: its header and the whole rows. A tail that holds NUL bytes (the
// room of an append that never finished) is left out, and so is a last row without
// its line end that has too few cells or does not read as a run; one that has every
// cell is whole and only lost its line end. `committedSize` is where the whole rows end.
struct RunsTable {
  std::vector<std::string> header;      // empty when there is none (yet)
  std::vector<std::string> entryNames;  // the entry columns of the header
  std::vector<RunRecord> runs;  // entries and figures; no samples
  std::size_t committedSize = 0;
  bool lineEndMissing = false;  // the last whole row ends the text without its line end
};

// Which rows a parse keeps: every one, or only the first and the last (all a writer
// needs, whatever the size of the table).
enum class RunsKept { all, firstAndLast };

// Raises ResultsError, naming `fileName` and the line, for a header that is not a runs
// table's and for a row that is not a run row.
// `each`, when given, is shown every run row as it is read, kept or not.
RunsTable parseRunsTable(std::string_view text, std::string_view fileName, RunsKept kept = RunsKept::all,
                         const std::function<void(const RunRecord&)>& each = {});

// Where the tail of a torn reserved append starts (the line that holds the first of
// the NULs that end the text); the text's size when there is none.
std::size_t tornAppendStart(std::string_view text);

// The longest label, unit or text of an entry that reading keeps, in bytes: ten times
// what the programs write. A longer one is cut at a character to fit with "…", so
// that a hand-edited entries.csv cannot make every run's copy, or a page laid out
// from it, arbitrarily large.
inline constexpr std::size_t maxEntryTextBytes = 200;

// No runs table has a header this long (each entry column adds its field name): a
// runs.csv whose first line does not end within it is refused from its first bytes.
inline constexpr std::size_t maxRunsHeaderBytes = 1 << 20;
inline constexpr std::string_view runsHeaderTooLong = "a header longer than 1 MiB: not a runs table";

// Fills in label, unit, text and number of the entries from entries.csv text.
void applyEntriesFile(std::vector<RunRecord>& runs, std::string_view text, std::string_view fileName);

}  // namespace edrive::record
