/*
 * Adds each finished calculation to the results directory and, when asked at the end, has the
 * plots drawn from everything the directory holds. Both steps turn a storage error into a line on
 * stderr and a flag that nothing clears, so a later success does not hide an earlier failure. An
 * error in the constructor goes to the caller instead.
 */
#include "shell/results_sink.h"

#include <iostream>
#include <stdexcept>

#include "interactive/program_run_record.h"
#include "record/results_error.h"

namespace edrive {

void tellMended(record::ResultsDirectory& dir, const std::string& programName) {
  for (const std::string& note : dir.takeNotes()) std::cerr << programName << ": results: " << note << "\n";
}

ResultsSink::ResultsSink(const std::filesystem::path& dir, std::string programName, record::DirectoryLayout layout,
                         std::vector<std::string> arguments)
    : dir_(dir, std::move(layout)), programName_(std::move(programName)), arguments_(std::move(arguments)) {
  tellMended(dir_, programName_);
}

void ResultsSink::runFinished(const DriveProgram& program, const FinishedRun& run) {
  try {
    dir_.append(makeRunRecord(program, run));
  } catch (const record::ResultsError& e) {
    std::cerr << programName_ << ": results: " << e.what() << "\n";
    failed_ = true;
  } catch (const std::invalid_argument& e) {
    std::cerr << programName_ << ": results: " << e.what() << "\n";
    failed_ = true;
  }
  tellMended(dir_, programName_);
}

void ResultsSink::writePlots() {
  try {
    // Runs are numbered from 1, so a next number of 1 means an empty directory: nothing is drawn,
    // and that is no failure.
    const bool any = dir_.nextRunNumber() > 1;
    tellMended(dir_, programName_);
    if (any && !writeResultPlots(dir_.path(), programName_, arguments_)) failed_ = true;
  } catch (const record::ResultsError& e) {
    std::cerr << programName_ << ": results: " << e.what() << "\n";
    failed_ = true;
  }
}

}  // namespace edrive
