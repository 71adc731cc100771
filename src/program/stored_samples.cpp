/*
 * Clamps the table width to 0..maxSampleColumns, so that an index column() accepts stays inside
 * cells_; other indices share one static column of zeros.
 */
#include "program/stored_samples.h"

#include <algorithm>

namespace edrive {

StoredSamples::StoredSamples(int columns) : columns_(std::clamp(columns, 0, maxSampleColumns)) {}

const ResultPoint& StoredSamples::column(int j) const {
  static const ResultPoint none{};
  if (j < 1 || j > columns_) return none;
  return cells_[static_cast<std::size_t>(j)];
}

void StoredSamples::clear() { cells_.fill(ResultPoint{}); }

}  // namespace edrive
