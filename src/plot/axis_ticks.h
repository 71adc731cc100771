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
  // Ticks too small or too large to be read in fixed notation: labels as 1.5e-64.
  bool scientific = false;
};

// Ticks for data from `low` to `high` (in any order; equal or non-finite ends give a
// range around them), about `wanted` intervals. Ends beyond ±1e307 are taken as
// ±1e307 and a range narrower than 1e-300 as flat, so that the widened range, its step
// and every tick stay finite normal doubles.
AxisTicks roundTicks(double low, double high, int wanted = 5);

// The same with the round step at or below the rough one, so that the range ends at
// the first tick past the data (a time axis: 0 … 22 s for 21 s, not 0 … 25 s).
AxisTicks closeTicks(double low, double high, int wanted = 10);

// An axis from exactly `low` to `high` (limits the user gave), ticks at the round
// steps within it.
AxisTicks limitTicks(double low, double high, int wanted = 5);

// A tick value of `axis` as its label, '.' as the point, "0" never "-0": with the
// axis' decimals, or in scientific notation with the digits its step needs.
std::string tickLabel(double value, const AxisTicks& axis);

// Where `value` lies from `low` (0) to `high` (1), worked on halves so that a range
// wider than the largest double still gives a finite fraction.
double fractionOf(double value, double low, double high);

}  // namespace edrive::plot
