#pragma once

// The plot page: one panel a quantity over one time axis (speed W2, torque M and
// armature current I unless asked otherwise), every run overlaid in its own line
// style, measured records as markers with their differences to each run, and a
// legend of what differs between the runs. Black on white or in colour; A4 landscape
// unless another size is asked for.

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "plot/measured_series.h"
#include "plot/plot_options.h"
#include "plot/plot_run.h"
#include "plot/run_spread.h"

namespace edrive::plot {

// With more runs than line styles, `runs` holds a few of them by name, `spread` the
// band of them all and `table` every run, without samples and with only the entries
// that differ between them, for the report; otherwise `runs` are all and `table` is
// empty.
struct PlotInput {
  std::vector<PlotRun> runs;
  std::vector<MeasuredSeries> measured;
  PlotOptions options;
  std::optional<RunSpread> spread;
  std::vector<PlotRun> table;
  std::vector<std::string> roles;  // with a spread, beside `runs`: why each is drawn ("first", "last", …)

  std::size_t runCount() const { return table.empty() ? runs.size() : table.size(); }
};

// Draws the page in page units (pt), from (0, 0) to (options.width, options.height).
void drawPlotPage(cairo_t* cr, const PlotInput& input);

// The page's title: the options' one, or the programs and the count of runs.
std::string plotTitle(const PlotInput& input);

}  // namespace edrive::plot
