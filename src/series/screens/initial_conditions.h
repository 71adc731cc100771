#pragma once

// tulem-98 menu item 23: the initial state of the next run, typed in physical units.

namespace edrive {

struct DriveProgram;

// Refuses to open (the "not all parameters" window) while a state display factor is 0.
// Otherwise shows the five state components times their factors; a typed value
// is stored per unit (value / factor) and raises initialStateEntered. Esc leaves
// with ui.redrawPending raised: the whole menu is redrawn.
void editInitialConditions(DriveProgram& program);

}  // namespace edrive
