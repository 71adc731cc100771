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

// The number of distinct styles.
inline constexpr std::size_t lineStyleCount = 24;

// The style of the i-th run (from 0); lineStyleCount distinct ones, then they come
// round again.
LineStyle lineStyle(std::size_t i);

}  // namespace edrive::plot
