/*
 * Draws the plots and turns a standard exception into one stderr line and false, so a failed
 * drawing does not end the program.
 */
#include "shell/results_sink.h"

#include <exception>
#include <iostream>

#include "plot/plot_files.h"

namespace edrive {

bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName) {
  try {
    plot::writeDirectoryPlots(dir);
    return true;
  } catch (const std::exception& e) {
    std::cerr << programName << ": plots: " << e.what() << "\n";
    return false;
  }
}

}  // namespace edrive
