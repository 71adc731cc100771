#pragma once

// The layout of samples.csv: the column "run" and then the run's sample columns, one
// row a stored sample, runs one after the other in the order of their numbers.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "record/run_record.h"

namespace edrive::record {

std::string samplesHeaderLine(const std::vector<std::string>& columns);
void appendSampleRows(std::string& out, const SampleRows& samples, int number);

// The whole text of a samples.csv, the rows grouped by run number. A last row without
// its line end is read when it is whole, and left out (a torn append) when not.
struct SamplesFile {
  std::vector<std::string> columns;  // without "run"
  std::map<int, SampleRows> runs;
};
SamplesFile parseSamplesFile(std::string_view text, std::string_view fileName);

// A first line without its line end that a samples header could have begun.
bool couldBeUnfinishedSamplesHeader(const std::vector<std::string>& fields);
// The run number and values of a row of cells ("run" first); false and `error` for a
// row that is not one.
bool readSampleRow(const std::vector<std::string>& fields, int& number, std::vector<double>& row,
                   std::string& error);

}  // namespace edrive::record
