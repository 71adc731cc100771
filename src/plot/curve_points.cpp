/*
 * Turns a run's samples of one column into the points of its curve, and finds the signed peak that
 * belongs on it. curvePoints walks the rows once, closing an interval whenever its number changes
 * or a value is missing, and then puts in the recorded peak that stepPeakOf supplies. The samples
 * must come in rising time order, since both the thinning and the search for the peak's place rely
 * on it.
 */
#include "plot/curve_points.h"

#include <algorithm>
#include <cmath>

#include "plot/panels.h"

namespace edrive::plot {

namespace {

// The sign of the sample nearest in time to t (ties: the earlier one).
double signNear(const record::SampleRows& table, std::size_t ct, std::size_t cv, double t) {
  // A row without a finite time is passed over too, as its distance is never below the best one.
  // With no usable row the sign stays +1.
  double best = INFINITY, sign = 1.0;
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    const double d = std::fabs(table.row(r)[ct] - t);
    if (d < best && std::isfinite(table.row(r)[cv])) {
      best = d;
      sign = table.row(r)[cv] < 0.0 ? -1.0 : 1.0;
    }
  }
  return sign;
}

}  // namespace

std::optional<RecordedPeak> recordedStepPeak(const record::RunRecord& run, std::string_view column) {
  if (!run.peaksFromSteps) return std::nullopt;
  if (column == "I_A") return RecordedPeak{run.peakCurrentTime, run.peakCurrent, true};
  if (column == "M_Nm") return RecordedPeak{run.peakTorque.t, run.peakTorque.value, true};
  if (column == "M12_Nm") return RecordedPeak{run.peakElasticTorque.t, run.peakElasticTorque.value, true};
  if (column == "W1_rad_s") return RecordedPeak{run.largestMotorSpeed.t, run.largestMotorSpeed.value, false};
  if (column == "W2_rad_s") return RecordedPeak{run.largestMemberSpeed.t, run.largestMemberSpeed.value, false};
  return std::nullopt;
}

std::optional<CurvePoint> stepPeakOf(const record::RunRecord& run, std::string_view column) {
  const auto peak = recordedStepPeak(run, column);
  if (!peak) return std::nullopt;
  const record::SampleRows& table = run.samples;
  const std::size_t ct = table.columnIndex(timeColumn);
  const std::size_t cv = table.columnIndex(column);
  if (ct == record::SampleRows::npos || cv == record::SampleRows::npos) return std::nullopt;
  return CurvePoint{peak->t, peak->magnitude ? peak->value * signNear(table, ct, cv, peak->t) : peak->value, false};
}

std::vector<CurvePoint> curvePoints(const record::RunRecord& run, std::string_view column, double tLow, double tHigh,
                                    std::size_t intervals) {
  std::vector<CurvePoint> points;
  const record::SampleRows& table = run.samples;
  const std::size_t ct = table.columnIndex(timeColumn);
  const std::size_t cv = table.columnIndex(column);
  if (ct == record::SampleRows::npos || cv == record::SampleRows::npos || table.rowCount() == 0) return points;
  const double width = (tHigh - tLow) / static_cast<double>(std::max<std::size_t>(intervals, 1));

  // Each interval's first, smallest, largest and last sample, in time order.
  std::vector<std::size_t> kept;
  long interval = 0;
  std::size_t first = 0, low = 0, high = 0, last = 0;
  bool open = false, broken = false;
  // Sorting puts the four row indexes back in time order, and the test against the last kept row
  // drops repeats: first 10, low 12, high 10, last 14 leaves 10, 12, 14.
  auto close = [&] {
    if (!open) return;
    std::size_t rows[] = {first, low, high, last};
    std::sort(std::begin(rows), std::end(rows));
    for (std::size_t r : rows)
      if (kept.empty() || kept.back() != r) kept.push_back(r);
    open = false;
  };
  auto keepPoints = [&] {
    close();
    for (std::size_t r : kept) {
      points.push_back({table.row(r)[ct], table.row(r)[cv], broken});
      broken = false;
    }
    kept.clear();
  };
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    const double t = table.row(r)[ct];
    const double v = table.row(r)[cv];
    if (!std::isfinite(t) || !std::isfinite(v)) {
      keepPoints();
      // The mark waits for the next point kept, so several missing samples in a row give one
      // break. Those before the first point give none, as there is no line yet to interrupt.
      broken = !points.empty();
      continue;
    }
    // With an axis of 0 … 10 s in 5 intervals the width is 2 s, and t = 4.5 s falls in interval 2.
    // floor puts −0.5 s in interval −1, apart from 0.5 s in interval 0; an axis without width has
    // the single interval 0.
    const long at = width > 0.0 && std::isfinite((t - tLow) / width) ? static_cast<long>(std::floor((t - tLow) / width)) : 0;
    if (!open || at != interval) {
      close();
      interval = at;
      first = low = high = r;
      open = true;
    }
    if (v < table.row(low)[cv]) low = r;
    if (v > table.row(high)[cv]) high = r;
    last = r;
  }
  keepPoints();

  // The step peak between the samples around its time, unless a sample holds it already.
  if (const auto peak = stepPeakOf(run, column)) {
    const auto at = std::lower_bound(points.begin(), points.end(), peak->t,
                                     [](const CurvePoint& p, double t) { return p.t < t; });
    // A sample at the peak's time but with another value stays, and the peak goes in just before
    // it.
    if (at == points.end() || at->t != peak->t || at->v != peak->v) {
      CurvePoint p = *peak;
      p.breaks = false;
      points.insert(at, p);
    }
  }
  return points;
}

}  // namespace edrive::plot
