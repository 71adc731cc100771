#pragma once

// samples.csv read row by row as it comes off the disk, so that a directory of any
// size is read in the memory of a few rows: what plots of a large sweep need. The rows
// are those parseSamplesFile reads, with the same errors.

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace edrive::record {

// Calls `columns` with the sample columns (without "run") once the header is read,
// then `row` with the run number and values of each row, in file order. A file that
// is missing or has no header yet calls neither. Raises ResultsError naming the file
// and line. The caller holds the directory's lock. `wanted`, when given, names the
// columns (by name) whose cells the caller reads: the others may be left unread, NaN.
void readSampleRows(const std::filesystem::path& path,
                    const std::function<void(const std::vector<std::string>&)>& columns,
                    const std::function<void(int, std::span<const double>)>& row,
                    const std::function<bool(std::string_view)>& wanted = {});

// The sample columns (without "run") of the file's header; empty when it is missing
// or has no header yet. Raises ResultsError as readSampleRows does.
std::vector<std::string> readSampleColumns(const std::filesystem::path& path);

}  // namespace edrive::record
