/*
 * Keeps samples row after row in one flat array, refusing a row of the wrong width so that each
 * row starts at a multiple of the column count, and gives outcomes their words in runs.csv.
 */
#include "record/run_record.h"

#include <stdexcept>

namespace edrive::record {

void SampleTable::addRow(std::span<const double> row) {
  if (row.size() != columns.size()) throw std::invalid_argument("sample row of the wrong width");
  values.insert(values.end(), row.begin(), row.end());
}

std::size_t SampleTable::columnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return i;
  return npos;
}

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::completed: return "completed";
    case Outcome::stopped: return "stopped";
    case Outcome::refused: return "refused";
  }
  return "completed";
}

}  // namespace edrive::record
