#pragma once

// The conditions that end a run after a step, in the order they are tested. A
// condition that fires disarms itself (F5 clears its request).

#include "program/simulation_state.h"
#include "program/drive_parameters.h"

namespace edrive {

enum class RunStop { none, finishRequested, brakingAtZeroSpeed, pathLimit, timeLimit };

// The first condition that holds, after clearing or disarming it: F5 pressed; a
// braking (brakingMode 1) that has brought W2 to zero or below, while that stop is
// armed; the path L at or past an armed stopPath; t at or past an armed stopTime.
RunStop checkStops(SimulationState& state, RunSettings& settings, BrakingMode brakingMode,
                   const ModelReadings& now);

}  // namespace edrive
