/*
 * Decides how a set of prepared runs is carried out: in the lanes of a vector kernel picked by the
 * type of the first program's model, or one after another. The sequential way also takes over when
 * the path is scalar, the model is of neither kind or the lane call answers false.
 */
#include "lanes/unattended_runs.h"

#include "engine/refusal_text.h"
#include "engine/run_loop.h"
#include "lanes/separate_lanes.h"
#include "lanes/series_lanes.h"
#include "text/runtime_error.h"
#include "separate/model/separate_drive_model.h"
#include "series/model/series_drive_model.h"

namespace edrive {

namespace {

void calculateInTurn(std::span<DriveCore* const> programs, std::span<FinishedRun> results) {
  NoRunObserver nobody;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    try {
      results[i] = runCalculation(*programs[i], nobody);
    } catch (const RuntimeError& e) {
      // Caught inside the loop, so one failed run leaves the others to be calculated.
      results[i] = refusedRun(e.number(), runtimeErrorMessage(e.number()));
    }
  }
}

}  // namespace

std::vector<FinishedRun> calculateUnattendedRuns(std::span<DriveCore* const> programs, LaneKernel kernel) {
  std::vector<FinishedRun> results(programs.size());
  if (programs.empty()) return results;
  bool done = false;
  bool built = false;
  for (int w : laneWidths(kernel.path)) built = built || w == kernel.lanes;
  // A lane count that laneWidths does not list for the path gives way to kernelFor's choice.
  if (!built) kernel = kernelFor(kernel.path, programs.size());
  if (kernel.path != LanePath::scalar) {
    const DriveModel* model = programs.front()->model.get();
    if (dynamic_cast<const SeriesDriveModel*>(model))
      done = calculateSeriesLanes(programs, results, kernel);
    else if (dynamic_cast<const SeparateDriveModel*>(model))
      done = calculateSeparateLanes(programs, results, kernel);
  }
  if (!done) calculateInTurn(programs, results);
  return results;
}

}  // namespace edrive
