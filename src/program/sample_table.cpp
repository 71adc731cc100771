#include "program/sample_table.h"

#include <algorithm>

namespace edrive {

SampleTable::SampleTable(int columns) : columns_(std::clamp(columns, 0, maxSampleColumns)) {}

const ResultPoint& SampleTable::column(int j) const {
  static const ResultPoint none{};
  if (j < 1 || j > columns_) return none;
  return cells_[static_cast<std::size_t>(j)];
}

bool SampleTable::write(int j, const ResultPoint& point) {
  if (j < 1 || j > columns_ || j > lastWritableColumn) return false;
  cells_[static_cast<std::size_t>(j)] = point;
  return true;
}

void SampleTable::clear() { cells_.fill(ResultPoint{}); }

}  // namespace edrive
