#pragma once

namespace edrive {

struct DriveProgram;

// F4 in the parameter menu: the built-in example set, in start mode, and a redraw
// request so that the menu shows it at once.
void loadExampleParameters(DriveProgram& program);

}  // namespace edrive
