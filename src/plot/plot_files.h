#pragma once

// Plot and report files drawn with cairo. Each file is written beside its target under
// a temporary name and renamed over it when complete, so that a reader never sees half
// a file. Failures raise record::ResultsError naming the file.

#include <filesystem>
#include <functional>

#include "plot/plot_page.h"

namespace edrive::plot {

enum class PlotFormat { svg, pdf, png };

// The format a file name asks for by its extension (case ignored); false if none.
bool formatFromName(const std::filesystem::path& path, PlotFormat& format);

// The plot page as SVG, PDF (A4 landscape) or PNG (150 dots an inch).
void writePlot(const PlotInput& input, const std::filesystem::path& path, PlotFormat format);

// The plot page, then the parameter set and the table of runs, as one PDF.
void writeReport(const PlotInput& input, const std::filesystem::path& path);

// plot.svg, plot.pdf and report.pdf of every run of a results directory, into it.
// `stop`, when given, is asked now and then: once it says so, PlotsStopped is thrown
// and no further file is begun (one being written is removed).
void writeDirectoryPlots(const std::filesystem::path& dir, const std::function<bool()>& stop = {});

}  // namespace edrive::plot
