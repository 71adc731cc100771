#pragma once

// The stored samples of a run: one column per pixel column of the time axis, each
// holding the working-member speed W2, the motor torque M and the armature current I
// in per unit. The curves and the listing read columns 1..N. Beside these three the
// column keeps the rest of the same step, for the result files. Its width is fixed
// before a run, so storing a sample allocates nothing; the result files turn it into
// rows in physical units (record::SampleRows).

#include <array>
#include <cstddef>

namespace edrive {

// The readings a model may keep with each sample beside the common ones.
inline constexpr std::size_t maxExtraReadings = 2;

// A column of the sample table.
struct ResultPoint {
  double W2 = 0.0;  // working-member speed, p.u.
  double M = 0.0;   // motor torque, p.u.
  double I = 0.0;   // armature current, p.u.
  // The same step's time, stage and further state, as the model holds them.
  double t = 0.0;    // s
  int stage = 0;
  double W1 = 0.0;   // motor speed, p.u.
  double M12 = 0.0;  // torque in the elastic element, p.u.
  double L = 0.0;    // path of the working member
  // The model's extra readings (DriveModel::extraReadings), in its order; kasin-98's flux.
  std::array<double, maxExtraReadings> extra{};
};

// Columns beyond this one are never written, in either program.
inline constexpr int lastWritableColumn = 530;
// The larger of the two programs' table widths (tulem-98 535, kasin-98 550).
inline constexpr int maxSampleColumns = 550;

class StoredSamples {
 public:
  // `columns` is the program's table width; at most maxSampleColumns.
  explicit StoredSamples(int columns = maxSampleColumns);

  int columns() const { return columns_; }
  // Column j, 1-based; outside 1..columns() a column of zeros.
  const ResultPoint& column(int j) const;
  // Writes column j; refuses (false) a column beyond lastWritableColumn or the table.
  // Every pass of a run writes one: kept inline.
  bool write(int j, const ResultPoint& point) {
    if (j < 1 || j > columns_ || j > lastWritableColumn) return false;
    cells_[static_cast<std::size_t>(j)] = point;
    return true;
  }
  // Sets every value of the table to 0.
  void clear();

 private:
  std::array<ResultPoint, maxSampleColumns + 1> cells_{};  // cells_[0] unused
  int columns_;
};

}  // namespace edrive
