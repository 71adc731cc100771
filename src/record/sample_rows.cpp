/*
 * Appends rows to a flat table of doubles and finds columns by name, refusing a row whose width
 * would shift the rows after it.
 */
#include "record/sample_rows.h"

#include <stdexcept>

namespace edrive::record {

void SampleRows::addRow(std::span<const double> row) {
  if (row.size() != columns.size()) throw std::invalid_argument("sample row of the wrong width");
  values.insert(values.end(), row.begin(), row.end());
}

std::size_t SampleRows::columnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return i;
  return npos;
}

}  // namespace edrive::record
