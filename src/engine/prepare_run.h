#pragma once

// Run preparation on Esc in the parameter menu: continue or restart a calculation
// that has samples, adapt the stored samples to the time axis, take the working
// bases, then the model's own checks and per-unit conversion.

#include "program/drive_model.h"

namespace edrive {

struct DriveProgram;

// The part of a preparation that opens no window: the working bases, the model's
// checks and per-unit conversion, then the stage of a drive at rest, N of a new
// axis and the zero-speed stop armed. A refusal comes back, with nothing after the
// model's checks done. Batch runs prepare by this alone.
Preparation prepareCalculation(DriveProgram& program);

// What the run preparation decided on Esc in the parameter menu.
enum class RunPreparation { run, backToMenu };

// run: the calculation may start. backToMenu: Esc in the choice window, or a shorter
// transient time while continuing a calculation that has started. A refused
// parameter set shows its window and does not return (the user goes back to the
// menu or the knee-point table).
RunPreparation prepareRun(DriveProgram& program);

}  // namespace edrive
