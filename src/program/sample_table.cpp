/*
 * Limits the table width to what the fixed array holds and answers reads outside it with one
 * shared column of zeros.
 */
#include "program/sample_table.h"

#include <algorithm>

namespace edrive {

SampleTable::SampleTable(int columns) : columns_(std::clamp(columns, 0, maxSampleColumns)) {}

const ResultPoint& SampleTable::column(int j) const {
  static const ResultPoint none{};
  if (j < 1 || j > columns_) return none;
  return cells_[static_cast<std::size_t>(j)];
}

void SampleTable::clear() { cells_.fill(ResultPoint{}); }

}  // namespace edrive
