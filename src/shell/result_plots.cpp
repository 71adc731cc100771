#include "shell/results_sink.h"

#include <exception>
#include <iostream>

#include "plot/load_plot_input.h"
#include "plot/plot_files.h"

namespace edrive {

bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::function<bool()>& stop) {
  try {
    plot::writeDirectoryPlots(dir, stop);
    return true;
  } catch (const plot::PlotsStopped&) {
    return true;  // the caller tells why
  } catch (const std::exception& e) {
    std::cerr << programName << ": plots: " << e.what() << "\n";
    return false;
  }
}

}  // namespace edrive
