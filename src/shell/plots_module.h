#pragma once

// The plots' module (edrive-plots.so): the drive programs draw the plots of a
// results directory, and gather what a batch's plots take from its runs, through
// it, so that a process that draws none never loads cairo and the libraries it
// brings in. Its one entry point, looked up by name, returns this table; the numbers
// guard against a module of another build left in its place.

#include "shell/results_sink.h"

namespace edrive {

struct PlotsModule {
  // Changes whenever this table or what it passes changes.
  static constexpr int currentInterfaceNumber = 2;

  int interfaceNumber = 0;
  const char* version = "";  // EDRIVE_VERSION of the module's build
  // As makePlotFeed and writeResultPlots (shell/results_sink.h) promise them.
  decltype(&makePlotFeed) makeFeed = nullptr;
  decltype(&writeResultPlots) writePlots = nullptr;
};

inline constexpr const char* plotsModuleFile = "edrive-plots.so";
inline constexpr const char* plotsModuleEntry = "edrive_plots_module";

}  // namespace edrive

// The entry point: the module's table, which lives as long as the module.
extern "C" const edrive::PlotsModule* edrive_plots_module();
