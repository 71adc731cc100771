#pragma once

// The --results directory of an interactive session: each ended calculation is
// added as it ends, and the plots are drawn when the session ends. A failing disk
// is told on stderr once per failure; the session goes on, and ends with exit code 2.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interactive/run_sink.h"
#include "record/results_directory.h"

namespace edrive {

class ResultsSink final : public RunSink {
 public:
  // Opens (or creates) the directory for the program's runs, telling stderr what
  // opening mended; raises record::ResultsError.
  ResultsSink(const std::filesystem::path& dir, std::string programName, record::DirectoryLayout layout,
              std::vector<std::string> arguments = {});

  void runFinished(const DriveProgram& program, const FinishedRun& run) override;
  // plot.svg, plot.pdf and report.pdf of every run in the directory, if it has any.
  void writePlots();
  // A run or the plots could not be written.
  bool failed() const { return failed_; }

 private:
  record::ResultsDirectory dir_;
  std::string programName_;
  std::vector<std::string> arguments_;
  bool failed_ = false;
};

// Tells stderr, a line each, what the opening of a results directory or an append mended.
void tellMended(record::ResultsDirectory& dir, const std::string& programName);

// What the end-of-batch plots take from each run of a batch into a fresh results
// directory as it is calculated, so that they need not read its samples back. A
// thread fills its own.
class PlotFeed {
 public:
  virtual ~PlotFeed() = default;
  // Run `index` (from 0) of the batch, with its samples.
  virtual void add(std::size_t index, const record::RunRecord& run) = 0;
};

// A feed for a batch of `runs` runs; null in a build that draws no plots. The first
// of a batch's feeds (`setsUpFonts`) sets up the fonts the plots take, on a thread of
// its own, while the runs are calculated.
std::unique_ptr<PlotFeed> makePlotFeed(std::size_t runs, bool setsUpFonts);

// Draws the plots of a results directory that holds runs, the report naming the
// command line `arguments`; false after telling stderr why not. Once `stop` (when
// given) says so, it draws no more and returns true. `feeds`, when given, are what the
// batch that made the directory (every run of it, numbered from 1) fed.
bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::vector<std::string>& arguments, const std::function<bool()>& stop = {},
                      std::vector<std::unique_ptr<PlotFeed>>* feeds = nullptr);

}  // namespace edrive
