#include "plot/line_styles.h"

#include <array>

namespace edrive::plot {

namespace {

const std::array<std::vector<double>, 8> patterns = {{
    {},
    {6.0, 3.0},
    {1.2, 2.4},
    {7.0, 2.5, 1.2, 2.5},
    {13.0, 4.0},
    {7.0, 2.5, 1.2, 2.5, 1.2, 2.5},
    {3.0, 3.0},
    {13.0, 3.0, 3.0, 3.0},
}};
constexpr std::array<double, 3> widths = {1.0, 2.0, 0.5};

// Okabe and Ito's palette without its yellow, which is too light on white paper:
// black, orange, sky blue, bluish green, blue, vermilion, reddish purple.
constexpr std::array<Colour, 7> colours = {{
    {0.0, 0.0, 0.0},
    {0.902, 0.624, 0.0},
    {0.337, 0.706, 0.914},
    {0.0, 0.620, 0.451},
    {0.0, 0.447, 0.698},
    {0.835, 0.369, 0.0},
    {0.800, 0.475, 0.655},
}};

// Colours and patterns come round together: a pair repeats only after
// 7 × 8 runs, as the two counts have no common factor.
constexpr std::size_t colourStyles = colours.size() * patterns.size();

}  // namespace

LineStyle lineStyle(std::size_t i, bool colour) {
  LineStyle style;
  style.dashes = patterns[i % patterns.size()];
  if (colour) {
    style.colour = colours[i % colours.size()];
    style.width = 1.2;
  } else {
    style.width = widths[(i / patterns.size()) % widths.size()];
  }
  return style;
}

std::size_t lineStyleCount(bool colour) { return colour ? colourStyles : patterns.size() * widths.size(); }

std::string styleNote(std::size_t runs, bool colour) {
  if (runs <= patterns.size()) return {};
  std::string note;
  if (colour) {
    note = "runs told apart by colour and dash pattern together";
  } else {
    note = "runs 1–8 1 pt wide, 9–16 2 pt";
    if (runs > 2 * patterns.size()) note += ", 17–24 0.5 pt";
  }
  if (runs > lineStyleCount(colour))
    note += "; styles repeat every " + std::to_string(lineStyleCount(colour)) + " runs";
  return note;
}

}  // namespace edrive::plot
