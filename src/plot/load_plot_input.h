#pragma once

// What a plot of result directories shows, read in one pass over each directory's
// files in the memory of a few runs: every run when they fit the line styles; else the
// first, the last and the runs of the highest and lowest peak current by name, the
// band of all of them, and the table of every run for the report.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "plot/gathered_samples.h"
#include "plot/plot_page.h"

namespace edrive::plot {

// The options of a plot, chosen from the sample columns the runs have (in the order
// first met; empty without runs) before their samples are read.
using PlotOptionsChoice = std::function<PlotOptions(const std::vector<std::string>& columns)>;

// Runs numbered one after the other across the paths, as loadRuns numbers them. A
// path is a results directory or one of its files. Raises record::ResultsError.
// `choose`, when given, sets the options (else the defaults); what it throws passes
// through. `stop`, when given, is asked every so many sample rows: PlotsStopped once
// it says so. `gathered`, when given, holds what the batch that filled the one
// directory gathered of its runs: with more runs than line styles and the default
// panels, samples.csv is then not read (the same plot, drawn sooner), and the samples
// of the runs drawn are taken out of it.
PlotInput loadPlotInput(const std::vector<std::filesystem::path>& paths, const PlotOptionsChoice& choose = {},
                        const std::function<bool()>& stop = {}, GatheredSamples* gathered = nullptr);

// Thrown when the one who asked for plots no longer wants them (a signal).
struct PlotsStopped {};

}  // namespace edrive::plot
