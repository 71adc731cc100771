#pragma once

// The layout of runs.csv, one row a run, every cell filled:
//   run,program,stamp,<one column per parameter entry, by field name>,<the run's
//   settings beside the entries: mode, braking kind, initial state>,
//   outcome,error,message,end_s,end_stage,switch_s,
//   peak_I_A,peak_I_t_s,peak_M_Nm,peak_M_t_s,peak_M12_Nm,peak_M12_t_s,
//   max_W1_rad_s,max_W1_t_s,max_W2_rad_s,max_W2_t_s,A_J,P_J,efficiency,Ikvt_A2s,IkvR_A2s
// The entry and setting columns are those of the directory's first run; a setting
// that is a choice holds its word. error is 0 unless refused; message says why the
// run ended; switch_s holds the stage switch times separated by blanks, or "none".
// The peaks are the largest magnitudes (I, M, M12) or values (W1, W2) over every
// integration step, each with its model time; a run that ended before its first step
// has 0 there.
//
// Directories of the older layout (no end_stage and peaks but the current's, an
// entry left empty where it had the first run's value) are read as well.
//
// Beside it, entries.csv (entry,name,label,unit,text) describes the entry and setting
// columns (settings have entry 0) for plots and the report; it is written with the
// first run.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "record/run_record.h"

namespace edrive::record {

std::vector<std::string> runsHeader(const RunRecord& first);
// Whether `header` is runsHeader(run), without making it.
bool isRunsHeaderOf(const std::vector<std::string>& header, const RunRecord& run);
void appendRunRow(std::string& out, const RunRecord& run, int number);
// A header of the older layout, which takes no more runs.
bool isOlderRunsLayout(const std::vector<std::string>& header);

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
// `each`, when given, is handed every run row as it is read, and may take from it
// what it keeps: the table then holds what it left of the rows after the first.
RunsTable parseRunsTable(std::string_view text, std::string_view fileName, RunsKept kept = RunsKept::all,
                         const std::function<void(RunRecord&)>& each = {});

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
