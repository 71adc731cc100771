#pragma once

// The time axis every panel of a plot shares: its samples.csv column and its label.

#include <string_view>

namespace edrive::plot {

inline constexpr std::string_view timeColumn = "t_s";
inline constexpr std::string_view timeLabel = "t, s";

}  // namespace edrive::plot
