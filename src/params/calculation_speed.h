#pragma once

// F6 in both programs: the calculation-speed window with the two stop conditions.

namespace edrive {

struct DriveProgram;

// The F6 handler of the menu, the run, its pause and the result view. Draws over
// whatever is on the screen, sets speedLevel and its stepDelay (from the program's
// own delay table), lets the user type the stop path and stop time (typing one arms
// it), and ends with ui.redrawPending raised so that the screen below redraws
// itself. F6 is off while the window is open.
void editCalculationSpeed(DriveProgram& program);

}  // namespace edrive
