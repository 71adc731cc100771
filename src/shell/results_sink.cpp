/*
 * Appends each finished run to the results directory and draws the plots on request. Results
 * errors and invalid arguments end as a line on stderr; other exceptions pass to the caller.
 */
#include "shell/results_sink.h"

#include <iostream>
#include <stdexcept>

#include "engine/run_record.h"
#include "record/results_error.h"

namespace edrive {

ResultsSink::ResultsSink(const std::filesystem::path& dir, std::string programName)
    : dir_(dir), programName_(std::move(programName)) {}

void ResultsSink::runFinished(const DriveProgram& program, const FinishedRun& run) {
  try {
    dir_.append(makeRunRecord(program, run));
  } catch (const record::ResultsError& e) {
    std::cerr << programName_ << ": results: " << e.what() << "\n";
  } catch (const std::invalid_argument& e) {
    std::cerr << programName_ << ": results: " << e.what() << "\n";
  }
}

void ResultsSink::writePlots() {
  // A next number of 1 means no run is stored yet.
  if (dir_.nextRunNumber() > 1) writeResultPlots(dir_.path(), programName_);
}

}  // namespace edrive
