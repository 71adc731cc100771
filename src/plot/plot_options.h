#pragma once

// What a plot is asked to look like: the quantities drawn (one panel each), the axis
// limits, the page size, colour or black and white, the PNG resolution and a title.
// The command line of drive-plot fills it; the programs' own plots take the defaults.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edrive::plot {

struct AxisLimits {
  double low = 0.0;
  double high = 1.0;
};

struct PanelLimits {
  std::string column;  // samples.csv column, as --vars names it after lookup
  AxisLimits limits;
};

struct PlotOptions {
  std::vector<std::string> columns = {"W2_rad_s", "M_Nm", "I_A"};  // top to bottom
  std::optional<AxisLimits> timeLimits;
  std::vector<PanelLimits> valueLimits;
  double width = 841.89;   // pt: A4 landscape
  double height = 595.28;  // pt
  bool colour = false;
  double dpi = 150.0;      // PNG only
  std::string title;       // empty: the programs and the count of runs
};

// The samples.csv column a name stands for: the column itself ("W2_rad_s") or its
// symbol before the unit ("W2"), letter case as written. Empty when it is neither
// among `columns`.
std::string columnNamed(std::string_view name, const std::vector<std::string>& columns);

// The label of a column's axis: "W2, rad/s", "M12, N·m"; a column of no known unit
// is its own label.
std::string columnLabel(std::string_view column);

// Parsers of the option values; each returns an empty string when the text is good,
// else what is wrong with it, for a message.
std::string parseLimits(std::string_view text, AxisLimits& limits);           // "LOW:HIGH"
std::string parsePageSize(std::string_view text, double& width, double& height);  // A4, A5, WxH (mm)
std::string parseDpi(std::string_view text, double& dpi);

}  // namespace edrive::plot
