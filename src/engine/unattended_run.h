#pragma once

// A whole calculation without screens, keys or a platform: what a batch, a sweep, a
// Python module or a test runs. Both ways of using the core:
//
// One call for a whole run of a parameter set:
//
//   DriveCore core(seriesDriveProfile());
//   loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
//   const FinishedRun run = calculateUnattended(core);             // or (core, observer)
//   const record::RunRecord r = makeRunRecord(core, run, "");      // engine/run_record.h
//
// or runUnattended(profile, parameters, inputs, stamp) below, which does all that on
// a core of its own.
//
// Step by step, as a co-simulation unit drives the model at its own pace:
//
//   DriveCore core(separateDriveProfile());
//   ... write core.parameters and core.inputs ...
//   if (prepareCalculation(core) != Preparation::go) ...           // engine/prepare_calculation.h
//   NoStageEvents events;                                           // no hold at a switch
//   core.model->advanceStage(events);   // then, each step:
//   core.model->integrateStep();
//   core.model->accumulateFigures();
//   const ModelReadings now = core.model->readings();               // and state(), stage()
//
// The step-by-step use stores no samples and checks no stop conditions; the run
// loop (engine/run_loop.h) adds those and tells a RunObserver.

#include <string>

#include "program/drive_core.h"
#include "program/finished_run.h"
#include "program/run_observer.h"
#include "record/run_record.h"

namespace edrive {

// Prepares and calculates the core's parameter set with no hold at a switch, as the
// screens compute it. A refused set, or a run-time error of the run, comes back as a
// refused run with its message; a set that calculates ends completed. `observer`
// watches the run (the trace; nobody by default).
FinishedRun calculateUnattended(DriveCore& core, RunObserver& observer);
FinishedRun calculateUnattended(DriveCore& core);

// A whole run of `parameters` with `inputs` on a core of its own, as its record.
record::RunRecord runUnattended(const DriveProfile& profile, const DriveParameters& parameters,
                                const ModelInputs& inputs, TextView staticTorqueLine, std::string stamp);

// Stage events for a model stepped outside the run loop: a switch goes straight on.
class NoStageEvents final : public StageEvents {
 public:
  void onStageSwitch() override {}
};

}  // namespace edrive
