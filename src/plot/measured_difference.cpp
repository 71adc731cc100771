/*
 * Compares each measured sample with the run's value at the same time, found by binary search and
 * linear interpolation, and gathers the squares and the largest deviation in one pass. The run's
 * rows must be in rising time order, or the search finds the wrong neighbours.
 */
#include "plot/measured_difference.h"

#include <algorithm>
#include <cmath>

#include "plot/panels.h"

namespace edrive::plot {

std::optional<Difference> differenceTo(const record::SampleRows& measured, const record::SampleRows& run,
                                       std::string_view column) {
  const std::size_t mt = measured.columnIndex(timeColumn), mv = measured.columnIndex(column);
  const std::size_t rt = run.columnIndex(timeColumn), rv = run.columnIndex(column);
  constexpr std::size_t npos = record::SampleRows::npos;
  if (mt == npos || mv == npos || rt == npos || rv == npos || run.rowCount() == 0) return std::nullopt;
  const std::size_t n = run.rowCount();
  auto timeAt = [&](std::size_t r) { return run.row(r)[rt]; };
  const double first = timeAt(0), last = timeAt(n - 1);
  double squares = 0.0;
  Difference d;
  for (std::size_t i = 0; i < measured.rowCount(); ++i) {
    const double t = measured.row(i)[mt];
    const double m = measured.row(i)[mv];
    // The test against first and last keeps the search inside the run, so nothing is extrapolated.
    if (!std::isfinite(t) || !std::isfinite(m) || t < first || t > last) continue;
    // The first sample at or after t; the run's times rise.
    std::size_t lo = 0, hi = n - 1;
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (timeAt(mid) < t) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    double calculated = run.row(lo)[rv];
    // An exact hit needs no interpolation. With run times 0, 1, 2 and t = 1.25, lo is 2; values 10
    // at 1 and 20 at 2 give 10 + 10 * 0.25 = 12.5.
    if (timeAt(lo) > t && lo > 0) {
      const double t0 = timeAt(lo - 1), v0 = run.row(lo - 1)[rv];
      calculated = v0 + (calculated - v0) * ((t - t0) / (timeAt(lo) - t0));
    }
    if (!std::isfinite(calculated)) continue;
    const double difference = m - calculated;
    squares += difference * difference;
    d.largest = std::max(d.largest, std::fabs(difference));
    ++d.points;
  }
  if (d.points == 0) return std::nullopt;
  d.rms = std::sqrt(squares / static_cast<double>(d.points));
  return d;
}

}  // namespace edrive::plot
