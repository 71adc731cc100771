#pragma once

// One calculation of a batch: the preparation without its windows and the run
// without its screen, as the interactive run computes them.

#include "program/finished_run.h"

namespace edrive {

struct DriveProgram;
class TraceWriter;

// Prepares and calculates the program's parameter set. A refused set, or a run-time
// error of the run, comes back as a refused run with its message; a set that
// calculates ends completed.
FinishedRun calculateBatchRun(DriveProgram& program, TraceWriter& trace);

}  // namespace edrive
