#pragma once

// Run preparation on Esc in the parameter menu: continue or restart a calculation
// that has samples, adapt the stored samples to the time axis, then the program's
// own checks and per-unit conversion.

#include "shell/drive_program.h"

namespace edrive {

struct Calculation;

// run: the calculation may start. backToMenu: Esc in the choice window, or a shorter
// transient time while continuing a calculation that has started. The refusal
// windows of the checks do not return (they send the user to the menu or the
// knee-point table).
RunPreparation prepareRun(DriveProgram& program, Calculation& calculation);

}  // namespace edrive
