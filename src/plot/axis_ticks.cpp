/*
 * Chooses a round step for a data range, widens the range to multiples of that step, and formats
 * the tick values with just enough decimals for it.
 */
#include "plot/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace edrive::plot {

namespace {

double roundStep(double rough) {
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / power;
  const double nice = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
  return nice * power;
}

}  // namespace

AxisTicks roundTicks(double low, double high, int wanted) {
  if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0.0;
  if (low > high) std::swap(low, high);
  // A range with no real width would give a step of zero or one lost in rounding, so it is opened
  // by a tenth of the value, or by 1 around zero.
  if (high - low <= 1e-12 * std::max(std::fabs(low), std::fabs(high))) {
    const double margin = low == 0.0 ? 1.0 : std::fabs(low) * 0.1;
    low -= margin;
    high += margin;
  }
  AxisTicks ticks;
  ticks.step = roundStep((high - low) / std::max(wanted, 1));
  // Data from 0.3 to 9.2 with 5 intervals wanted has step 2 and runs from 0 to 10. The 1e-9 stops
  // rounding noise from adding an extra step at an end that is already round.
  const double first = std::floor(low / ticks.step + 1e-9);
  const double last = std::ceil(high / ticks.step - 1e-9);
  ticks.low = first * ticks.step;
  ticks.high = last * ticks.step;
  for (double k = first; k <= last; k += 1.0) ticks.values.push_back(k * ticks.step);
  // Step 0.5 gives 1 decimal, step 20 gives 0.
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(ticks.step) + 1e-9)));
  return ticks;
}

std::string tickLabel(double value, int decimals) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, r.ptr);
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
  return text;
}

}  // namespace edrive::plot
