/*
 * Prepares a core's parameter set, runs it and hands back a FinishedRun even when a RuntimeError
 * is thrown; other exceptions pass to the caller. Preparation and the run have separate try
 * blocks, because only an error in the second leaves calculated steps to keep. The record is then
 * built from the same core, which still holds the run's state.
 */
#include "engine/unattended_run.h"

#include "engine/prepare_calculation.h"
#include "engine/refusal_text.h"
#include "engine/run_loop.h"
#include "engine/run_record.h"
#include "text/runtime_error.h"

namespace edrive {

FinishedRun calculateUnattended(DriveCore& core, RunObserver& observer) {
  try {
    // Cleared before preparation, so a flag set in the caller's parameters has no effect.
    core.parameters.initialStateEntered = false;
    const Preparation prepared = prepareCalculation(core);
    // A refusal carries number 0, a run-time error its own number.
    if (prepared != Preparation::go) return refusedRun(0, refusalMessage(core, prepared));
  } catch (const RuntimeError& e) {
    return refusedRun(e.number(), runtimeErrorMessage(e.number()));
  }
  try {
    return runCalculation(core, observer);
  } catch (const RuntimeError& e) {
    // Steps were made: the record keeps what was calculated up to the error.
    FinishedRun failed = refusedRun(e.number(), runtimeErrorMessage(e.number()));
    failed.calculated = true;
    return failed;
  }
}

FinishedRun calculateUnattended(DriveCore& core) {
  NoRunObserver nobody;
  return calculateUnattended(core, nobody);
}

record::RunRecord runUnattended(const DriveProfile& profile, const DriveParameters& parameters,
                                const ModelInputs& inputs, TextView staticTorqueLine, std::string stamp) {
  DriveCore core(profile);
  core.parameters = parameters;
  core.inputs = inputs;
  core.staticTorqueLine = staticTorqueLine;
  const FinishedRun run = calculateUnattended(core);
  return makeRunRecord(core, run, std::move(stamp));
}

}  // namespace edrive
