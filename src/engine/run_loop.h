#pragma once

// The calculation proper: the passes of a run from where the simulation state
// stands to the end of the time axis or a stop condition, each told to a
// RunObserver. The screens, the trace and the batch all run it.

#include "program/drive_core.h"
#include "program/finished_run.h"
#include "program/run_observer.h"

namespace edrive {

// After an accepted preparation (prepareCalculation): the passes while
// t < 1.05·Tпп, each advanceStage, integrateStep, accumulateFigures, the
// finiteness check, the sample and its extremes and the stop checks, told to
// `observer`. Ends completed (or stopped, when F5's request was met) with the times
// of the stage switches. A run-time error (6, 11) is told to the observer as a
// refused run and propagates.
// A run whose core's `abandon` was set ends at the next pass with RunAbandoned (told
// to the observer as runAbandoned).
FinishedRun runCalculation(DriveCore& core, RunObserver& observer);

struct RunAbandoned {};
// Throws it, from code of its own: the lane kernels, built for their instruction
// sets, call this rather than make the exception's type information themselves.
[[noreturn]] void abandonRun();

}  // namespace edrive
