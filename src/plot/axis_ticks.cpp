#include "plot/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace edrive::plot {

namespace {

// The largest end an axis takes: with it the widened range (at most three times as
// wide) and its step stay finite.
constexpr double largestEnd = 1e307;
// A range narrower than this is drawn as flat: a step stays a normal double, whose
// power of ten pow() gives exactly enough.
constexpr double narrowestRange = 1e-300;
// Fixed notation up to this many decimals and below this size; beyond, scientific.
constexpr int mostFixedDecimals = 15;
constexpr double largestFixed = 1e15;

double roundStep(double rough) {
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / power;
  const double nice = fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0;
  return nice * power;
}

// The round step at or below `rough` (1, 2 or 5 times a power of ten).
double roundStepDown(double rough) {
  const double power = std::pow(10.0, std::floor(std::log10(rough) + 1e-9));
  const double fraction = rough / power;
  const double nice = fraction >= 5.0 - 1e-9 ? 5.0 : fraction >= 2.0 - 1e-9 ? 2.0 : 1.0;
  return nice * power;
}

void labelFormat(AxisTicks& ticks) {
  const int stepDecade = static_cast<int>(std::floor(std::log10(ticks.step) + 1e-9));
  ticks.decimals = std::max(0, -stepDecade);
  ticks.scientific = ticks.decimals > mostFixedDecimals ||
                     std::max(std::fabs(ticks.low), std::fabs(ticks.high)) >= largestFixed;
}

// Ends in order, finite, clamped and apart, as every axis needs them.
void sanitise(double& low, double& high) {
  if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0.0;
  if (low > high) std::swap(low, high);
  low = std::clamp(low, -largestEnd, largestEnd);
  high = std::clamp(high, -largestEnd, largestEnd);
  if (high - low <= 1e-12 * std::max(std::fabs(low), std::fabs(high)) || high - low < narrowestRange) {
    // A flat curve gets a range around it; one at about zero the range ±1.
    const double margin = std::fabs(low) < narrowestRange ? 1.0 : std::fabs(low) * 0.1;
    low -= margin;
    high += margin;
  }
}

AxisTicks wholeSteps(double low, double high, double step) {
  AxisTicks ticks;
  ticks.step = step;
  const double first = std::floor(low / ticks.step + 1e-9);
  const double last = std::ceil(high / ticks.step - 1e-9);
  ticks.low = first * ticks.step;
  ticks.high = last * ticks.step;
  for (double k = first; k <= last; k += 1.0) ticks.values.push_back(k * ticks.step);
  labelFormat(ticks);
  return ticks;
}

// The power of ten of a positive finite value's leading digit.
int decade(double v) { return static_cast<int>(std::floor(std::log10(v) + 1e-9)); }

}  // namespace

AxisTicks roundTicks(double low, double high, int wanted) {
  sanitise(low, high);
  return wholeSteps(low, high, roundStep((high - low) / std::max(wanted, 1)));
}

AxisTicks closeTicks(double low, double high, int wanted) {
  sanitise(low, high);
  return wholeSteps(low, high, roundStepDown((high - low) / std::max(wanted, 1)));
}

AxisTicks limitTicks(double low, double high, int wanted) {
  sanitise(low, high);
  AxisTicks ticks;
  ticks.step = roundStep((high - low) / std::max(wanted, 1));
  ticks.low = low;
  ticks.high = high;
  const double last = std::floor(high / ticks.step + 1e-9);
  for (double k = std::ceil(low / ticks.step - 1e-9); k <= last; k += 1.0) ticks.values.push_back(k * ticks.step);
  labelFormat(ticks);
  return ticks;
}

std::string tickLabel(double value, const AxisTicks& axis) {
  char buffer[64];
  std::to_chars_result r{buffer, std::errc::value_too_large};
  if (!axis.scientific) {
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, axis.decimals);
  } else if (std::fabs(value) < axis.step * 1e-6) {
    return "0";  // a tick that should be 0 after k * step
  } else {
    // The digits from the value's leading one down to the step's.
    const int digits = std::clamp(decade(std::fabs(value)) - decade(axis.step), 0, 16);
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits);
  }
  // Neither form can overflow the buffer within the bounds above; should one, the
  // shortest form still tells the value.
  if (r.ec != std::errc()) r = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, r.ec == std::errc() ? r.ptr : buffer);
  if (text.find_first_not_of("-0.") == std::string::npos && !text.empty() && text[0] == '-') text.erase(0, 1);
  return text;
}

double fractionOf(double value, double low, double high) {
  return (value / 2 - low / 2) / (high / 2 - low / 2);
}

}  // namespace edrive::plot
