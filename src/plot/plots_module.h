#pragma once

// The plots' module (edrive-plots.so): the drive programs draw the plots of a
// results directory through it, so that a process that draws none never loads cairo
// and the libraries it brings in. Its one entry point, looked up by name, returns
// this table; the numbers guard against a module of another build left in its place.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace edrive::plot {

struct PlotsModule {
  // Changes whenever this table or what it passes changes.
  static constexpr int currentInterfaceNumber = 1;

  int interfaceNumber = 0;
  const char* version = "";  // EDRIVE_VERSION of the module's build
  // Draws the plots of the results directory `dir`, the report naming the command
  // line `arguments`; false after telling stderr, as `programName`, why not. Once
  // `stop` (when given) says so, it draws no more and returns true.
  bool (*writeResultPlots)(const std::filesystem::path& dir, const std::string& programName,
                           const std::vector<std::string>& arguments, const std::function<bool()>& stop) = nullptr;
};

inline constexpr const char* plotsModuleFile = "edrive-plots.so";
inline constexpr const char* plotsModuleEntry = "edrive_plots_module";

}  // namespace edrive::plot

// The entry point: the module's table, which lives as long as the module.
extern "C" const edrive::plot::PlotsModule* edrive_plots_module();
