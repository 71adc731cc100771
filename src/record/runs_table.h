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
#include <string>
#include <string_view>
#include <vector>

#include "record/run_record.h"

namespace edrive::record {

std::vector<std::string> runsHeader(const RunRecord& first);
// One row; `first` is null for the first run of a directory.
void appendRunRow(std::string& out, const RunRecord& run, int number, const RunRecord* first);

std::string entriesFileText(const RunRecord& first);

// runs.csv as read: its header and the complete rows. A last row without its line end
// is a torn append and is left out; `committedSize` is where the complete rows end.
struct RunsTable {
  std::vector<std::string> header;
  std::vector<RunRecord> runs;  // entries and figures; no samples
  std::size_t committedSize = 0;
};

// Raises ResultsError, naming `fileName` and the line, for a row that is not a run row.
RunsTable parseRunsTable(std::string_view text, std::string_view fileName);

// Fills in label, unit, text and number of the entries from entries.csv text.
void applyEntriesFile(std::vector<RunRecord>& runs, std::string_view text, std::string_view fileName);

}  // namespace edrive::record
