// The browser build draws no plots (there is no cairo there); drive-plot of the
// desktop build draws them from the same files, which a page offers for download.

#include "shell/results_sink.h"

namespace edrive {

std::unique_ptr<PlotFeed> makePlotFeed(std::size_t, bool) { return nullptr; }

bool writeResultPlots(const std::filesystem::path&, const std::string&, const std::vector<std::string>&,
                      const std::function<bool()>&, std::vector<std::unique_ptr<PlotFeed>>*) {
  return true;
}

}  // namespace edrive
