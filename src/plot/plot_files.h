#pragma once

// Plot and report files drawn with cairo. Each file is written beside its target under
// a temporary name and renamed over it when complete, so that a reader never sees half
// a file. Failures raise record::ResultsError naming the file.

#include <filesystem>
#include <functional>
#include <optional>

#include "plot/gathered_samples.h"
#include "plot/plot_page.h"
#include "plot/report_info.h"

namespace edrive::plot {

enum class PlotFormat { svg, pdf, png };

// The format a file name asks for by its extension (case ignored); false if none.
bool formatFromName(const std::filesystem::path& path, PlotFormat& format);

// The plot page as SVG (its texts as text), PDF (title, author and date in its
// metadata) or PNG (the options' dots an inch).
void writePlot(const PlotInput& input, const std::filesystem::path& path, PlotFormat format,
               const ReportInfo& info = {});

// The plot page, then what made it, the parameter sets and the table of runs, as one PDF.
void writeReport(const PlotInput& input, const std::filesystem::path& path, const ReportInfo& info = {});

// plot.svg, plot.pdf and report.pdf of every run of a results directory, into it,
// the three drawn at the same time where threads can be had. `stop`, when given, is
// asked now and then (from any of those threads): once it says so, no further file is
// begun, those begun are finished, and PlotsStopped is thrown.
// `gathered`, when given, is what the batch that filled the directory gathered of its
// runs (see loadPlotInput); it is let go of beside the drawing.
void writeDirectoryPlots(const std::filesystem::path& dir, const ReportInfo& info = {},
                         const std::function<bool()>& stop = {}, std::optional<GatheredSamples> gathered = {});

}  // namespace edrive::plot
