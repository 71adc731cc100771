#pragma once

// A group of a sweep's runs calculated side by side in a kernel's lanes, as a batch
// calculates them: each run on a core of its own, prepared as calculateUnattended
// prepares it, the accepted ones calculated together, and a run that meets a
// run-time error in a lane made again alone on the scalar model, which keeps what
// was calculated up to the error for its record.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "lanes/lane_path.h"
#include "program/drive_core.h"
#include "program/finished_run.h"

namespace edrive {

struct CalculatedGroup {
  std::vector<std::unique_ptr<DriveCore>> cores;  // run k's core, as its record reads it
  std::vector<FinishedRun> runs;
};

// Runs 0..count − 1 of the group; `makeCore(k)` makes run k's core with its set in
// place, as often as a run is calculated again.
using MakeRunCore = std::function<std::unique_ptr<DriveCore>(std::size_t)>;
CalculatedGroup calculateGroup(std::size_t count, const MakeRunCore& makeCore, LaneKernel kernel);

}  // namespace edrive
