// The plots of a session or a batch, drawn by the plots' module, which is loaded
// only here: a process that draws no plot never loads cairo.

#include <iostream>

#include "backends/package_module.h"
#include "shell/plots_module.h"
#include "shell/results_sink.h"

namespace edrive {

std::unique_ptr<PlotFeed> makePlotFeed(std::size_t runs, bool setsUpFonts) {
  // Without the module nothing is gathered; drawing the plots then tells why.
  std::string why;
  const PlotsModule* module = loadModuleTable<PlotsModule>(plotsModuleFile, plotsModuleEntry, why);
  return module ? module->makeFeed(runs, setsUpFonts) : nullptr;
}

bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::vector<std::string>& arguments, const std::function<bool()>& stop,
                      std::vector<std::unique_ptr<PlotFeed>>* feeds) {
  std::string why;
  const PlotsModule* module = loadModuleTable<PlotsModule>(plotsModuleFile, plotsModuleEntry, why);
  if (!module) {
    std::cerr << programName << ": plots: " << why << "\n";
    return false;
  }
  return module->writePlots(dir, programName, arguments, stop, feeds);
}

}  // namespace edrive
