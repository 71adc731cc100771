#pragma once

// The pages of the report after the plot: what made it (command line, version, date),
// the parameter set of the first run of each program as a table of field name, the
// program's own text, value and unit, and the table of each program's runs with
// their outcomes, figures and the entries that differ, one after the other on pages
// filled from the top.

#include <cairo.h>

#include "plot/plot_page.h"
#include "plot/report_info.h"

namespace edrive::plot {

// Draws the pages, each ended with cairo_show_page, in page units (pt).
void drawReportPages(cairo_t* cr, const PlotInput& input, const ReportInfo& info = {});

}  // namespace edrive::plot
