#pragma once

// Several prepared runs of one program calculated without screens, as
// runCalculation calculates each: side by side in vector lanes where a
// kernel is chosen, one at a time on the scalar path.

#include <span>
#include <vector>

#include "lanes/lane_path.h"
#include "program/drive_core.h"
#include "program/finished_run.h"

namespace edrive {

// Every core has had an accepted preparation (prepareCalculation gave go), and all
// hold the same program's model. One result a program, in their order: the
// ended run, or a run-time error (6, 11) as a refused run. No trace is written.
std::vector<FinishedRun> calculateUnattendedRuns(std::span<DriveCore* const> programs, LaneKernel kernel);

}  // namespace edrive
