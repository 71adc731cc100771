#include "plot/curve_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace edrive::plot {
namespace {

record::RunRecord runOf(const std::vector<std::pair<double, double>>& tI) {
  record::RunRecord run;
  run.samples.columns = {"t_s", "I_A"};
  for (auto [t, i] : tI) run.samples.addRow(std::initializer_list<double>{t, i});
  return run;
}

// Ten thousand samples of an oscillation thinned to 50 intervals: at most four points
// an interval, in time order, and every interval's extremes among them.
TEST(CurvePoints, DenseSamplesKeepEachIntervalsExtremes) {
  std::vector<std::pair<double, double>> tI;
  for (int k = 0; k <= 10000; ++k) {
    const double t = k * 1e-3;
    tI.push_back({t, std::sin(2 * std::numbers::pi * 37.3 * t) * (1 + t)});
  }
  const record::RunRecord run = runOf(tI);
  const std::vector<CurvePoint> points = curvePoints(run, "I_A", 0, 10, 50);
  EXPECT_LE(points.size(), 4u * 51u);
  EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](auto& a, auto& b) { return a.t < b.t; }));
  for (int interval = 0; interval < 50; ++interval) {
    double low = INFINITY, high = -INFINITY, keptLow = INFINITY, keptHigh = -INFINITY;
    for (auto [t, i] : tI)
      if (std::floor(t / 0.2) == interval) low = std::min(low, i), high = std::max(high, i);
    for (const CurvePoint& p : points)
      if (std::floor(p.t / 0.2) == interval) keptLow = std::min(keptLow, p.v), keptHigh = std::max(keptHigh, p.v);
    EXPECT_EQ(keptLow, low) << interval;
    EXPECT_EQ(keptHigh, high) << interval;
  }
}

// The graph's samples step over a current peak of -300 A at 0.013 s: the curve goes
// through it, between the samples around it, with their sign; a record without
// step peaks (an older directory) is drawn through its samples alone.
TEST(CurvePoints, TheStepPeakIsPutInAtItsTime) {
  record::RunRecord run = runOf({{0, 0}, {0.01, -120}, {0.02, -180}, {0.03, -90}});
  run.peakCurrent = 300;
  run.peakCurrentTime = 0.013;
  run.peaksFromSteps = true;
  const auto points = curvePoints(run, "I_A", 0, 0.04, 500);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[2].t, 0.013);
  EXPECT_EQ(points[2].v, -300);
  EXPECT_EQ(points[1].v, -120);
  EXPECT_EQ(points[3].v, -180);
  EXPECT_EQ(stepPeakOf(run, "W2_rad_s"), std::nullopt);  // no such column

  run.peaksFromSteps = false;
  EXPECT_EQ(curvePoints(run, "I_A", 0, 0.04, 500).size(), 4u);
}

TEST(CurvePoints, AMissingValueBreaksTheLine) {
  const auto points = curvePoints(runOf({{0, 1}, {1, 2}, {2, NAN}, {3, 4}}), "I_A", 0, 3, 100);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FALSE(points[1].breaks);
  EXPECT_TRUE(points[2].breaks);
}

}  // namespace
}  // namespace edrive::plot
