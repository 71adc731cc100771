/*
 * Runs the preparation and the calculation in separate try blocks, so that the result shows which
 * of them failed.
 */
#include "engine/batch_calculation.h"

#include "engine/prepare_run.h"
#include "engine/refusal_text.h"
#include "engine/run_transient.h"
#include "platform/runtime_error.h"
#include "program/drive_program.h"

namespace edrive {

FinishedRun calculateBatchRun(DriveProgram& program, TraceWriter& trace) {
  try {
    program.parameters.initialStateEntered = false;
    const Preparation prepared = prepareCalculation(program);
    if (prepared != Preparation::go) return refusedRun(0, refusalMessage(program, prepared));
  } catch (const RuntimeError& e) {
    return refusedRun(e.number(), runtimeErrorMessage(e.number()));
  }
  try {
    return calculateUnattended(program, trace);
  } catch (const RuntimeError& e) {
    FinishedRun failed = refusedRun(e.number(), runtimeErrorMessage(e.number()));
    // Set only for an error of the run itself: makeRunRecord keeps the end time, stage and figures
    // of calculated runs alone.
    failed.calculated = true;
    return failed;
  }
}

}  // namespace edrive
