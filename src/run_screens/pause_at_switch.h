#pragma once

namespace edrive {

struct DriveProgram;

// The hold of a start at each switch of its stages (the live run screen's
// stageSwitched): the current values and a yellow request for a key in row 1,
// until a key is pressed or F5 asks to finish. The run's function keys stay live;
// a redraw request rebuilds the run screen.
void pauseCalculation(DriveProgram& program);

}  // namespace edrive
