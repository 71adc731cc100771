/*
 * Runs data ranges through roundTicks, comparing step, ends and decimals, then passes single
 * values to tickLabel with the decimals an axis would carry.
 */
#include "plot/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace edrive::plot {
namespace {

TEST(AxisTicks, StepsOfOneTwoOrFiveCoverTheData) {
  struct Case {
    double low, high;
    // The expected step is the range divided by this, rounded up to 1, 2 or 5 times a power of
    // ten: 171.6 / 4 = 42.9 gives 50. The ends then move out to multiples of the step, 200 and
    // 450, so there can be more intervals than wanted, here five.
    int wanted;
    double step, first, last;
    int decimals;
  } cases[] = {
      {0, 21.000000000000604, 10, 5, 0, 25, 0},
      {0, 20, 10, 2, 0, 20, 0},
      {-37.2, 64.4, 4, 50, -50, 100, 0},
      {0.0003, 0.00195, 5, 0.0005, 0, 0.002, 4},
      {245.1, 416.7, 4, 50, 200, 450, 0},
      {-1e-3, 1e-3, 4, 0.0005, -0.001, 0.001, 4},
      {5, 5, 4, 0.5, 4.5, 5.5, 1},       // a flat curve gets a range around it
      {0, 0, 4, 0.5, -1, 1, 1},
      {10, -10, 4, 5, -10, 10, 0},       // ends in either order
      {NAN, 3, 4, 0.5, -1, 1, 1},
  };
  for (const Case& c : cases) {
    AxisTicks t = roundTicks(c.low, c.high, c.wanted);
    SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
    EXPECT_DOUBLE_EQ(t.step, c.step);
    EXPECT_DOUBLE_EQ(t.low, c.first);
    EXPECT_DOUBLE_EQ(t.high, c.last);
    EXPECT_EQ(t.decimals, c.decimals);
    ASSERT_FALSE(t.values.empty());
    EXPECT_DOUBLE_EQ(t.values.front(), c.first);
    EXPECT_DOUBLE_EQ(t.values.back(), c.last);
    // A comparison with NaN is false, so the row with a NaN end checks against 0 instead.
    EXPECT_LE(t.low, std::isnan(c.low) ? 0.0 : std::min(c.low, c.high));
  }
}

TEST(AxisTicks, LabelsUseTheAxisDecimals) {
  EXPECT_EQ(tickLabel(0.0005 * 3, 4), "0.0015");
  EXPECT_EQ(tickLabel(-0.0, 1), "0.0");
  EXPECT_EQ(tickLabel(-1e-17, 2), "0.00");  // a tick that should be 0 after k * step
  EXPECT_EQ(tickLabel(-50, 0), "-50");
  EXPECT_EQ(tickLabel(1e6, 0), "1000000");
}

}  // namespace
}  // namespace edrive::plot
