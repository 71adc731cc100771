#include "plot/axis_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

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

// An axis of `decimals` places, as roundTicks makes it for a step of 10^-decimals.
AxisTicks fixedAxis(int decimals) { return roundTicks(0, 5 * std::pow(10.0, -decimals), 5); }

TEST(AxisTicks, LabelsUseTheAxisDecimals) {
  EXPECT_EQ(tickLabel(0.0005 * 3, fixedAxis(4)), "0.0015");
  EXPECT_EQ(tickLabel(-0.0, fixedAxis(1)), "0.0");
  EXPECT_EQ(tickLabel(-1e-17, fixedAxis(2)), "0.00");  // a tick that should be 0 after k * step
  EXPECT_EQ(tickLabel(-50, fixedAxis(0)), "-50");
  EXPECT_EQ(tickLabel(1e6, fixedAxis(0)), "1000000");
}

// Data at the ends of what a double holds: finite ticks at round steps that cover the
// data up to the largest end an axis takes (1e307), and short labels that read back
// as their ticks.
TEST(AxisTicks, ExtremeRangesGiveFiniteTicksAndLabelsThatReadBack) {
  const double max = std::numeric_limits<double>::max();
  const double cases[][2] = {
      {1e-64, 3e-64}, {0, 1e-63}, {-5e-70, 5e-70}, {0, 1e-320}, {4.9e-324, 4.9e-324}, {1e-300, 1e-300},
      {-1e308, 1e308}, {0, max}, {-max, -1e308}, {1e300, 1e300}, {-1e308, 1}, {1e15, 3e15}, {1, 1 + 1e-14},
  };
  for (const auto& [low, high] : cases) {
    for (int wanted : {4, 10}) {
      SCOPED_TRACE(::testing::PrintToString(low) + " .. " + ::testing::PrintToString(high) + ", " +
                   std::to_string(wanted) + " intervals");
      const AxisTicks t = roundTicks(low, high, wanted);
      ASSERT_TRUE(std::isfinite(t.step) && t.step > 0) << t.step;
      ASSERT_TRUE(std::isfinite(t.low) && std::isfinite(t.high) && t.low < t.high) << t.low << " " << t.high;
      // Whole steps, to within the rounding of k · step.
      EXPECT_LE(t.low, std::max(low, -1e307) + t.step * 1e-9);
      EXPECT_GE(t.high, std::min(high, 1e307) - t.step * 1e-9);
      ASSERT_GE(t.values.size(), 2u);
      ASSERT_LE(t.values.size(), 2u * wanted + 3);
      for (std::size_t i = 0; i < t.values.size(); ++i) {
        const double v = t.values[i];
        const std::string label = tickLabel(v, t);
        ASSERT_TRUE(!label.empty() && label.size() <= 24) << ::testing::PrintToString(label);
        char* end = nullptr;
        const double read = std::strtod(label.c_str(), &end);
        EXPECT_EQ(*end, '\0') << label;
        EXPECT_LE(std::fabs(read - v), t.step / 4) << label << " for " << v;
        if (i > 0) {
          EXPECT_NE(label, tickLabel(t.values[i - 1], t));
        }
      }
    }
  }
}

}  // namespace
}  // namespace edrive::plot
