#pragma once

// Where the mode, condition and knee-point screens plug into the shell.

namespace edrive {

struct ProgramHooks;

// tulem-98: menu items 21 (knee points), 22 (operating mode), 23 (initial
// conditions), the knee table the run preparation sends a bad point to, and F6.
void attachSeriesParameterScreens(ProgramHooks& hooks);

// Both programs: F6, the calculation speed and the stop conditions.
void attachCalculationSpeed(ProgramHooks& hooks);

}  // namespace edrive
