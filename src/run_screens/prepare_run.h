#pragma once

// Run preparation on Esc in the parameter menu: continue or restart a calculation
// that has samples, adapt the stored samples to the time axis, take the working
// bases, then the model's own checks and per-unit conversion.

#include "program/drive_model.h"

namespace edrive {

struct DriveProgram;

// What the run preparation decided on Esc in the parameter menu.
enum class RunPreparation { run, backToMenu };

// run: the calculation may start. backToMenu: Esc in the choice window, or a shorter
// transient time while continuing a calculation that has started. A refused
// parameter set shows its window and does not return (the user goes back to the
// menu or the knee-point table).
RunPreparation prepareRun(DriveProgram& program);

}  // namespace edrive
