#include "shell/results_sink.h"

#include <exception>
#include <iostream>

#include "plot/load_plot_input.h"
#include "plot/plot_files.h"

namespace edrive {

bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::vector<std::string>& arguments, const std::function<bool()>& stop) {
  try {
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    plot::ReportInfo info;
    info.commandLine = plot::commandLineText(static_cast<int>(argv.size()), argv.data());
    info.date = plot::generationDate();
    info.author = plot::userName();
    plot::writeDirectoryPlots(dir, info, stop);
    return true;
  } catch (const plot::PlotsStopped&) {
    return true;  // the caller tells why
  } catch (const std::exception& e) {
    std::cerr << programName << ": plots: " << e.what() << "\n";
    return false;
  }
}

}  // namespace edrive
