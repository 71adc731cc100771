#pragma once

namespace edrive {

struct DriveProgram;

// The parameter menu: the framed table of the numbered parameter lines with their
// values and the command lines below them, with F1 help, F2 save, F3 load, F4
// example set, F6 calculation speed. Returns when Esc asks for a calculation, with
// the menu's keys off; the run preparation follows. With `switchToGraphics` the
// graphics screen is set first.
void showParameterMenu(DriveProgram& program, bool switchToGraphics);

}  // namespace edrive
