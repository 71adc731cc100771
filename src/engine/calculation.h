#pragma once

// The calculation of one program: its drive model behind RunModel, the --trace
// writer and the listing of the result view, and how they plug into the shell.

#include <functional>
#include <memory>

#include "engine/run_model.h"
#include "engine/trace_writer.h"

namespace edrive {

struct DriveProgram;
struct ProgramHooks;

struct Calculation {
  explicit Calculation(std::unique_ptr<RunModel> driveModel, TraceWriter traceWriter = {})
      : model(std::move(driveModel)), trace(std::move(traceWriter)) {}

  std::unique_ptr<RunModel> model;
  TraceWriter trace;
  // F8 in the result view: the listing of the stored samples. Empty: F8 does nothing.
  std::function<void(DriveProgram&)> showListing;
};

// Fills the shell's hooks with this calculation: prepareRun, runTransient, and the
// current values and run view that pauseCalculation shows.
void attachCalculation(ProgramHooks& hooks, std::shared_ptr<Calculation> calculation);

}  // namespace edrive
