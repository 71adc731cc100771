/*
 * Turns option texts into checked numbers and finds the column and axis label a name stands for.
 * The three parsers share readNumber and one convention: the returned string is empty on success
 * or says what is wrong, and the caller's variables are written only after every check has passed.
 * Nothing is kept between calls.
 */
#include "plot/plot_options.h"

#include <array>
#include <charconv>
#include <cmath>

namespace edrive::plot {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so the 297 mm of A4 become 841.89 pt.
constexpr double pointsPerMillimetre = 72.0 / 25.4;
constexpr double smallestPage = 50.0;    // mm a side: room for one panel and its labels
constexpr double largestPage = 2000.0;   // mm
constexpr double lowestDpi = 30.0;
constexpr double highestDpi = 1200.0;

struct KnownColumn {
  std::string_view column;
  std::string_view label;
};

// The unit suffixes of samples.csv as axis labels.
constexpr std::array<KnownColumn, 10> knownColumns = {{
    {"t_s", "t, s"},
    {"stage", "stage"},
    {"I_A", "I, A"},
    {"M_Nm", "M, N·m"},
    {"W1_rad_s", "W1, rad/s"},
    {"W2_rad_s", "W2, rad/s"},
    {"M12_Nm", "M12, N·m"},
    {"L", "L"},
    {"L_m", "L, m"},
    {"F", "F, p.u."},
}};

// Cuts at the first underscore: "W2_rad_s" gives "W2", and "stage" stays whole.
std::string_view symbolOf(std::string_view column) {
  const std::size_t cut = column.find('_');
  return cut == std::string_view::npos ? column : column.substr(0, cut);
}

bool readNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  // std::from_chars takes a minus sign but no plus, so a leading plus is dropped first.
  if (text.front() == '+') text.remove_prefix(1);
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "50mm" is refused; isfinite refuses "inf" and "nan", which
  // from_chars reads as numbers.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

std::string columnNamed(std::string_view name, const std::vector<std::string>& columns) {
  for (const std::string& c : columns)
    if (c == name) return c;
  // Symbols are tried only after every full name has failed: "L" then means the column "L" even if
  // "L_m", whose symbol is also "L", stands before it.
  for (const std::string& c : columns)
    if (symbolOf(c) == name) return c;
  return {};
}

std::string columnLabel(std::string_view column) {
  for (const KnownColumn& k : knownColumns)
    if (k.column == column) return std::string(k.label);
  return std::string(column);
}

std::string parseLimits(std::string_view text, AxisLimits& limits) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return "LOW:HIGH is needed";
  AxisLimits l;
  if (!readNumber(text.substr(0, colon), l.low) || !readNumber(text.substr(colon + 1), l.high))
    return "two numbers are needed";
  if (!(l.low < l.high)) return "LOW must be below HIGH";
  limits = l;
  return {};
}

std::string parsePageSize(std::string_view text, double& width, double& height) {
  double w = 0, h = 0;
  if (text == "A4" || text == "a4") {
    w = 297, h = 210;
  } else if (text == "A5" || text == "a5") {
    w = 210, h = 148;
  } else {
    // Looks for the letter x first, then for the multiplication sign, which may take several
    // bytes; crossSize skips the whole sign, so that the height starts at its first digit.
    std::size_t cross = text.find('x');
    std::size_t crossSize = 1;
    if (cross == std::string_view::npos) {
      cross = text.find("×");
      crossSize = std::string_view("×").size();
    }
    if (cross == std::string_view::npos || !readNumber(text.substr(0, cross), w) ||
        !readNumber(text.substr(cross + crossSize), h))
      return "A4, A5 or WIDTHxHEIGHT in mm is needed";
  }
  // The limits are in millimetres and so are tested before the conversion to points.
  if (w < smallestPage || h < smallestPage || w > largestPage || h > largestPage)
    return "each side from 50 to 2000 mm";
  width = w * pointsPerMillimetre;
  height = h * pointsPerMillimetre;
  return {};
}

std::string parseDpi(std::string_view text, double& dpi) {
  double v = 0;
  if (!readNumber(text, v)) return "a number is needed";
  if (v < lowestDpi || v > highestDpi) return "from 30 to 1200";
  dpi = v;
  return {};
}

}  // namespace edrive::plot
