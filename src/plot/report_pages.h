#pragma once

// The pages of the report after the plot: the parameter set of the first run, and the
// table of the runs with their outcomes, figures and the entries that differ.

#include <cairo.h>

#include "plot/plot_page.h"

namespace edrive::plot {

// Draws the pages, each ended with cairo_show_page, in page units (pt).
void drawReportPages(cairo_t* cr, const PlotInput& input);

}  // namespace edrive::plot
