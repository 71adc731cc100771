#pragma once

// The result view after a run: fitted scales, the stored curves, the current values
// and the stamp, with F1 help, F5 continue, F6 speed, F7 black and white, F8 listing
// and F9 back to the parameters.

namespace edrive {

struct DriveProgram;

// Shows the view and waits until F5 or F9 leaves it; then the scales return to 4
// and 1 and the curves to colour. `runView.continueRequested` tells which key it was.
void showResultView(DriveProgram& program);

}  // namespace edrive
