#pragma once

namespace edrive {

struct DriveProgram;

// The parameter menu: the framed table of the numbered parameter lines with their
// values and the command lines below them, with F1 help, F2 save, F3 load, F4
// example set, F6 calculation speed. Returns when Esc asked for a calculation and
// the run preparation accepted it. With `switchToGraphics` the graphics screen is
// set first.
void showParameterMenu(DriveProgram& program, bool switchToGraphics);

}  // namespace edrive
