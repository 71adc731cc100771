// The plots' module: its one exported symbol (every other one is local to the
// module: cmake/package_module.map) hands the drive programs the drawing of a
// results directory's plots.

#include <exception>
#include <iostream>

#include "plot/load_plot_input.h"
#include "plot/plot_files.h"
#include "plot/plots_module.h"

namespace edrive::plot {

namespace {

bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::vector<std::string>& arguments, const std::function<bool()>& stop) {
  try {
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    ReportInfo info;
    info.commandLine = commandLineText(static_cast<int>(argv.size()), argv.data());
    info.date = generationDate();
    info.author = userName();
    writeDirectoryPlots(dir, info, stop);
    return true;
  } catch (const PlotsStopped&) {
    return true;  // the caller tells why
  } catch (const std::exception& e) {
    std::cerr << programName << ": plots: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

}  // namespace edrive::plot

extern "C" __attribute__((visibility("default"))) const edrive::plot::PlotsModule* edrive_plots_module() {
  static constexpr edrive::plot::PlotsModule module{edrive::plot::PlotsModule::currentInterfaceNumber, EDRIVE_VERSION,
                                                    &edrive::plot::writeResultPlots};
  return &module;
}
