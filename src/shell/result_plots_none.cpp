// The browser build draws no plots (there is no cairo there, and a page takes no
// --results); drive-plot of the desktop build draws them from the same files.

#include "shell/results_sink.h"

#include <iostream>

namespace edrive {

bool writeResultPlots(const std::filesystem::path&, const std::string& programName, const std::function<bool()>&) {
  std::cerr << programName << ": plots: this build draws none; use drive-plot\n";
  return false;
}

}  // namespace edrive
