#pragma once

// Line styles that stay apart in black and white: dash patterns first, then wider
// lines when the patterns are used up.

#include <cstddef>
#include <vector>

namespace edrive::plot {

struct LineStyle {
  std::vector<double> dashes;  // on, off, …; empty for a solid line
  double width = 1.0;          // pt
};

// The style of the i-th run (from 0); 24 distinct ones, then they come round again.
LineStyle lineStyle(std::size_t i);

}  // namespace edrive::plot
