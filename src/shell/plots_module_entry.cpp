// The plots' module: its one exported symbol (every other one is local to the
// module: cmake/package_module.map) hands the drive programs the gathering of a
// batch's plot input and the drawing of a results directory's plots.

#include <exception>
#include <iostream>
#include <optional>

#include "plot/font_warm_up.h"
#include "plot/gathered_samples.h"
#include "plot/load_plot_input.h"
#include "plot/plot_files.h"
#include "shell/plots_module.h"

namespace edrive {

namespace {

class GatheringFeed final : public PlotFeed {
 public:
  GatheringFeed(std::size_t runs, bool setsUpFonts) : gathered(runs) {
    // The fonts are the process's own: set up while the runs are calculated, rather
    // than by the plots after them.
    if (setsUpFonts) fonts.emplace();
  }
  void add(std::size_t index, const record::RunRecord& run) override { gathered.add(index, run); }

  plot::GatheredSamples gathered;
  std::optional<plot::FontWarmUp> fonts;
};

std::unique_ptr<PlotFeed> gatheringFeed(std::size_t runs, bool setsUpFonts) {
  return std::make_unique<GatheringFeed>(runs, setsUpFonts);
}

bool drawResultPlots(const std::filesystem::path& dir, const std::string& programName,
                     const std::vector<std::string>& arguments, const std::function<bool()>& stop,
                     std::vector<std::unique_ptr<PlotFeed>>* feeds) {
  try {
    std::vector<const char*> argv;
    for (const std::string& a : arguments) argv.push_back(a.c_str());
    plot::ReportInfo info;
    info.commandLine = plot::commandLineText(static_cast<int>(argv.size()), argv.data());
    info.date = plot::generationDate();
    info.author = plot::userName();
    std::optional<plot::GatheredSamples> gathered;
    if (feeds)
      for (std::unique_ptr<PlotFeed>& feed : *feeds) {
        auto& fed = static_cast<GatheringFeed&>(*feed);
        if (fed.fonts) fed.fonts->wait();  // were it still at work, the drawing would set them up again
        auto& own = fed.gathered;
        if (gathered)
          gathered->join(std::move(own));
        else
          gathered.emplace(std::move(own));
      }
    plot::writeDirectoryPlots(dir, info, stop, std::move(gathered));
    return true;
  } catch (const plot::PlotsStopped&) {
    return true;  // the caller tells why
  } catch (const std::exception& e) {
    std::cerr << programName << ": plots: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

}  // namespace edrive

extern "C" __attribute__((visibility("default"))) const edrive::PlotsModule* edrive_plots_module() {
  static constexpr edrive::PlotsModule module{edrive::PlotsModule::currentInterfaceNumber, EDRIVE_VERSION,
                                              &edrive::gatheringFeed, &edrive::drawResultPlots};
  return &module;
}
