#pragma once

// What the three panels of a plot show, top to bottom, as data: the samples.csv column
// and the axis label with its unit.

#include <array>
#include <string_view>

namespace edrive::plot {

struct Panel {
  std::string_view column;
  std::string_view label;
};

inline constexpr std::string_view timeColumn = "t_s";
inline constexpr std::string_view timeLabel = "t, s";

inline constexpr std::array<Panel, 3> panels = {{
    {"W2_rad_s", "W2, rad/s"},
    {"M_Nm", "M, N·m"},
    {"I_A", "I, A"},
}};

}  // namespace edrive::plot
