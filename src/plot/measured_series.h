#pragma once

// A measured oscillogram to hold against the calculated runs: a CSV file with the
// column t_s and any of the plotted columns (I_A, M_Nm, W2_rad_s by default; other
// columns are ignored). Commas
// separate the cells; a header with semicolons and no comma means semicolons, and then
// a comma may be the decimal point, as spreadsheets in many locales write it. An empty
// cell is a gap.

#include <filesystem>
#include <string>
#include <vector>

#include "plot/plot_options.h"
#include "record/run_record.h"

namespace edrive::plot {

struct MeasuredSeries {
  std::string name;              // the file's name, for the legend
  record::SampleRows samples;   // t_s first, then the plotted columns found; NaN for gaps
};

// The record's t_s and those of `columns` it has. Raises record::ResultsError naming
// the file and line.
MeasuredSeries readMeasured(const std::filesystem::path& path,
                            const std::vector<std::string>& columns = PlotOptions{}.columns);

}  // namespace edrive::plot
