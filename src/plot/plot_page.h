#pragma once

// The plot page: one panel a quantity over one time axis (speed W2, torque M and
// armature current I unless asked otherwise), every run overlaid in its own line
// style, measured records as markers with their differences to each run, and a
// legend of what differs between the runs. Black on white or in colour; A4 landscape
// unless another size is asked for.

#include <cairo.h>

#include <vector>

#include "plot/measured_series.h"
#include "plot/plot_options.h"
#include "plot/plot_run.h"

namespace edrive::plot {

struct PlotInput {
  std::vector<PlotRun> runs;
  std::vector<MeasuredSeries> measured;
  PlotOptions options;
};

// Draws the page in page units (pt), from (0, 0) to (options.width, options.height).
void drawPlotPage(cairo_t* cr, const PlotInput& input);

// The page's title: the options' one, or the programs and the count of runs.
std::string plotTitle(const PlotInput& input);

}  // namespace edrive::plot
