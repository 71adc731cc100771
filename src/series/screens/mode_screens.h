#pragma once

// tulem-98 menu item 22: start or braking and the windows that follow the choice.

#include "program/drive_parameters.h"

namespace edrive {

struct DriveProgram;

// Start or braking over the menu. Start: the start mode, then switching by speed
// or by time with the stage speeds (entries 21-23) or stage times (24-26). Braking:
// the kind, and for dynamic braking with independent excitation the excitation
// current. Ends with a short return to the menu's list, or with ui.redrawPending
// raised (a handler drew over the windows); a missing rated current when the
// excitation window is left goes through the refusal window of a parameter set missing a value.
void editOperatingMode(DriveProgram& program);

// The mode as the windows leave it: what a braking kind sets. A pure decision,
// shared by the window and its tests. Kind 3 (independent excitation) sets only
// the voltage here; the excitation window sets the rest.
void applyBrakingKind(int kind, ModelInputs& model);

}  // namespace edrive
