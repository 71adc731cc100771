#pragma once

// Axis ranges and ticks at round numbers: steps of 1, 2 or 5 times a power of ten,
// the range widened to whole steps.

#include <string>
#include <vector>

namespace edrive::plot {

struct AxisTicks {
  double low = 0.0;
  double high = 1.0;
  double step = 1.0;
  std::vector<double> values;  // low, low + step, … high
  int decimals = 0;            // enough to tell the ticks apart
};

// Ticks for data from `low` to `high` (in any order; equal or non-finite ends give a
// range around them), about `wanted` intervals.
AxisTicks roundTicks(double low, double high, int wanted = 5);

// A tick value with the axis' decimals, '.' as the point, "0" never "-0".
std::string tickLabel(double value, int decimals);

}  // namespace edrive::plot
