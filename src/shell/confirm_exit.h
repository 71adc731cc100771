#pragma once

namespace edrive {

struct DriveProgram;

// The F10 handler: "Выйти из программы ?". Yes ends the program with exit code 0,
// leaving the two usage lines on the 80-column text screen; anything else
// returns with redrawPending raised and the question still on the screen.
void confirmExit(DriveProgram& program);

}  // namespace edrive
