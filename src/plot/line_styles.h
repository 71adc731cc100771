#pragma once

// Line styles that stay apart in black and white: dash patterns first, then wider
// lines when the patterns are used up. In colour, the Okabe–Ito colours (told apart
// by readers with any common colour-vision deficiency, and of distinct greys) go
// with the dash patterns, so that a greyscale print keeps the runs apart too.

#include <cstddef>
#include <string>
#include <vector>

namespace edrive::plot {

struct Colour {
  double red = 0.0, green = 0.0, blue = 0.0;
};

struct LineStyle {
  std::vector<double> dashes;  // on, off, …; empty for a solid line
  double width = 1.0;          // pt
  Colour colour;
};

// The style of the i-th run (from 0); lineStyleCount(colour) distinct ones, then they
// come round again.
LineStyle lineStyle(std::size_t i, bool colour = false);
std::size_t lineStyleCount(bool colour);

// What tells `runs` runs apart in the legend's words, when the dash patterns alone
// do not: empty for runs that each have a pattern of their own.
std::string styleNote(std::size_t runs, bool colour);

}  // namespace edrive::plot
