#pragma once

// The plot page: three panels over one time axis (speed W2, torque M, armature current
// I), every run overlaid in its own line style, a measured record as markers, and a
// legend of what differs between the runs. Black on white, A4 landscape.

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "plot/measured_series.h"
#include "plot/plot_run.h"
#include "plot/run_spread.h"

namespace edrive::plot {

inline constexpr double pageWidth = 841.89;   // pt
inline constexpr double pageHeight = 595.28;  // pt

// With more runs than line styles, `runs` holds a few of them by name, `spread` the
// band of them all and `table` every run, without samples and with only the entries
// that differ between them, for the report; otherwise `runs` are all and `table` is
// empty.
struct PlotInput {
  std::vector<PlotRun> runs;
  std::optional<MeasuredSeries> measured;
  std::optional<RunSpread> spread;
  std::vector<PlotRun> table;
  std::vector<std::string> roles;  // with a spread, beside `runs`: why each is drawn ("first", "last", …)

  std::size_t runCount() const { return table.empty() ? runs.size() : table.size(); }
};

// Draws the page in page units (pt), from (0, 0) to (pageWidth, pageHeight).
void drawPlotPage(cairo_t* cr, const PlotInput& input);

}  // namespace edrive::plot
