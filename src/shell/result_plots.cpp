// The plots at the end of a session or a batch, drawn by the plots' module, which
// is loaded only here: a process that draws no plot never loads cairo.

#include <iostream>

#include "backends/package_module.h"
#include "plot/plots_module.h"
#include "shell/results_sink.h"

namespace edrive {

bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::vector<std::string>& arguments, const std::function<bool()>& stop) {
  std::string why;
  const plot::PlotsModule* module = loadModuleTable<plot::PlotsModule>(plot::plotsModuleFile, plot::plotsModuleEntry, why);
  if (!module) {
    std::cerr << programName << ": plots: " << why << "\n";
    return false;
  }
  return module->writeResultPlots(dir, programName, arguments, stop);
}

}  // namespace edrive
