#pragma once

// The plot page: three panels over one time axis (speed W2, torque M, armature current
// I), every run overlaid in its own line style, a measured record as markers, and a
// legend of what differs between the runs. Black on white, A4 landscape.

#include <cairo.h>

#include <optional>
#include <vector>

#include "plot/measured_series.h"
#include "plot/plot_run.h"

namespace edrive::plot {

inline constexpr double pageWidth = 841.89;   // pt
inline constexpr double pageHeight = 595.28;  // pt

struct PlotInput {
  std::vector<PlotRun> runs;
  std::optional<MeasuredSeries> measured;
};

// Draws the page in page units (pt), from (0, 0) to (pageWidth, pageHeight).
void drawPlotPage(cairo_t* cr, const PlotInput& input);

}  // namespace edrive::plot
