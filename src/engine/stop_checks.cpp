/*
 * Decides after a step whether the run ends, reporting one reason and consuming only the flag
 * behind it.
 */
#include "engine/stop_checks.h"

namespace edrive {

RunStop checkStops(SimulationState& state, RunSettings& settings, BrakingMode brakingMode,
                   const ModelReadings& now) {
  if (state.finishRequested) {
    state.finishRequested = false;
    return RunStop::finishRequested;
  }
  if (state.zeroSpeedStopArmed && brakingMode == BrakingMode::Braking && now.W2 <= 0.0) {
    state.zeroSpeedStopArmed = false;
    return RunStop::brakingAtZeroSpeed;
  }
  // If path and time limits are reached in the same step, the path is reported and the time stop
  // stays armed.
  if (settings.stopPathArmed && now.L >= settings.stopPath) {
    settings.stopPathArmed = false;
    return RunStop::pathLimit;
  }
  if (settings.stopTimeArmed && now.t >= settings.stopTime) {
    settings.stopTimeArmed = false;
    return RunStop::timeLimit;
  }
  return RunStop::none;
}

}  // namespace edrive
