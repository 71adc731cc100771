/*
 * Derives a line style from the run's index alone, so a given index has the same look in every
 * plot.
 */
#include "plot/line_styles.h"

#include <array>

namespace edrive::plot {

LineStyle lineStyle(std::size_t i) {
  static const std::array<std::vector<double>, 8> patterns = {{
      {},
      {6.0, 3.0},
      {1.2, 2.4},
      {7.0, 2.5, 1.2, 2.5},
      {13.0, 4.0},
      {7.0, 2.5, 1.2, 2.5, 1.2, 2.5},
      {3.0, 3.0},
      {13.0, 3.0, 3.0, 3.0},
  }};
  static const std::array<double, 3> widths = {1.0, 2.0, 0.5};
  LineStyle style;
  style.dashes = patterns[i % patterns.size()];
  style.width = widths[(i / patterns.size()) % widths.size()];
  return style;
}

}  // namespace edrive::plot
