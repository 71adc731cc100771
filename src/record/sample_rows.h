#pragma once

// Samples as the result files hold them: rows of doubles in physical units under
// named columns ("t_s", "W2_rad_s" ...), held row after row in one array, as many
// rows as a run or a measured series has. The calculation's own table, one fixed
// column per pixel column in per unit, is StoredSamples (program/stored_samples.h).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace edrive::record {

struct SampleRows {
  std::vector<std::string> columns;
  std::vector<double> values;

  std::size_t rowCount() const { return columns.empty() ? 0 : values.size() / columns.size(); }
  std::span<const double> row(std::size_t i) const {
    return {values.data() + i * columns.size(), columns.size()};
  }
  // Appends one row; it must have one value a column.
  void addRow(std::span<const double> row);
  // The position of a column, or npos.
  std::size_t columnIndex(std::string_view name) const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
};

}  // namespace edrive::record
