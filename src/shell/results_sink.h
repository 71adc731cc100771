#pragma once

// The --results directory of an interactive session: each ended calculation is
// added as it ends, and the plots are drawn when the session ends. A failing disk
// is told on stderr once per failure; the session goes on, and ends with exit code 2.

#include <filesystem>
#include <functional>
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
  void tellNotes();

  record::ResultsDirectory dir_;
  std::string programName_;
  std::vector<std::string> arguments_;
  bool failed_ = false;
};

// Tells stderr, a line each, what the opening of a results directory or an append mended.
void tellMended(record::ResultsDirectory& dir, const std::string& programName);

// Draws the plots of a results directory that holds runs, the report naming the
// command line `arguments`; false after telling stderr why not. Once `stop` (when
// given) says so, it draws no more and returns true.
bool writeResultPlots(const std::filesystem::path& dir, const std::string& programName,
                      const std::vector<std::string>& arguments, const std::function<bool()>& stop = {});

}  // namespace edrive
