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
void appendSampleRows(std::string& out, const SampleTable& samples, int number);

// The whole text of a samples.csv, the rows grouped by run number. A last row without
// its line end (a torn append) is left out.
struct SamplesFile {
  std::vector<std::string> columns;  // without "run"
  std::map<int, SampleTable> runs;
};
SamplesFile parseSamplesFile(std::string_view text, std::string_view fileName);

}  // namespace edrive::record
