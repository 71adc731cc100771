/*
 * Runs the pass template for RunObserver and throws RunAbandoned for code elsewhere.
 */
#include "engine/run_loop.h"

#include "engine/run_passes.h"

namespace edrive {

void abandonRun() { throw RunAbandoned{}; }

FinishedRun runCalculation(DriveCore& core, RunObserver& observer) { return runObservedCalculation(core, observer); }

}  // namespace edrive
