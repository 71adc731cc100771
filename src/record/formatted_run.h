#pragma once

// A run made ready for a results directory where it was calculated: its runs.csv row
// and its sample rows formatted as samples.csv lines (the costly part of an append),
// its samples themselves let go, so that a queue of runs waiting to be written stays
// small and the one thread that writes does little more than write.

#include <string>

#include "record/run_record.h"

namespace edrive::record {

struct FormattedRun {
  RunRecord run;           // the record with its sample columns but no sample values
  std::string runsRow;     // its runs.csv row, numbered `number`
  std::string sampleRows;  // samples.csv lines, each numbered `number`
  int number = 0;          // the number the rows were formatted with
};

// Raises std::invalid_argument for two entries of one name, a broken last sample row
// or a number that is not finite.
FormattedRun formatRun(RunRecord run, int number);

// The rows renumbered: each line's first cell, `number`, replaced by `to`.
std::string renumberSampleRows(std::string_view rows, int to);

}  // namespace edrive::record
