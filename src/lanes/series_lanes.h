#pragma once

// tulem-98's prepared runs side by side in the lanes of a vector kernel.

#include <span>

#include "lanes/lane_path.h"
#include "program/drive_core.h"
#include "program/finished_run.h"

namespace edrive {

// Each program holds a SeriesDriveModel after an accepted preparation; its run is
// calculated as runCalculation would (results[i] for programs[i]), with the
// kernel's path and lane count (a vector path the build has).
// False, with nothing calculated, when the build has no such kernel.
bool calculateSeriesLanes(std::span<DriveCore* const> programs, std::span<FinishedRun> results, LaneKernel kernel);

}  // namespace edrive
