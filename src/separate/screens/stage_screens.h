#pragma once

// kasin-98's menu lines 19 and 20: the operating mode with the start and braking
// resistances, and the switching control with the switching speeds or stage times.
// Both draw over the menu and return to its list; a handler that drew over them
// (help, exit question) ends them like Esc, with ui.redrawPending raised.

#include "program/drive_parameters.h"

namespace edrive {

struct DriveProgram;

// Line 19. Start: start mode (U = 1, no braking flag) and the total armature-circuit
// resistances of the start stages (entries 18-21); the stage stays as it is.
// Braking: the kind (1 dynamic, U = 0; 2 counter-current, U = -1) and the braking
// resistance (entry 22); leaving that window puts the drive on stage 6 with the
// braking flag.
void editSeparateOperatingMode(DriveProgram& program);

// Line 20. Switching by speed (1) or by time (2), also written to entry 32, then the
// switching speeds (entries 23-26) or stage times (27-30); leaving either puts the
// drive on stage 1.
void editSwitchingControl(DriveProgram& program);

// What the braking-kind list sets: the supply voltage of the kind.
void applySeparateBrakingKind(int kind, ModelInputs& model);

// What leaving the braking-resistance window sets: stage 6 and the braking flag.
void enterBrakingStage(ModelInputs& model);

}  // namespace edrive
