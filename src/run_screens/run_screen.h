#pragma once

// The screen of a running calculation, in its graph or numeric view.

#include "interactive/run_view_state.h"
#include "program/simulation_state.h"
#include "screen/text_screen.h"

namespace edrive {

struct DriveProgram;

// Row 30, column 15, in yellow: the keys of the running calculation for the view.
void writeRunKeyLine(TextScreen& text, ViewMode viewMode);

// The whole run screen anew: cleared, the key line, then the axes with the curves
// stored so far (graph view) or the numeric labels (numeric view).
void drawRunScreen(DriveProgram& program);

// The view below the key line as the stage-switch pause redraws it: the axes and
// curves, or the labels with the present values.
void drawRunView(DriveProgram& program, const ModelReadings& now);

// The current-values block for the present view.
void showRunCurrentValues(DriveProgram& program, const ModelReadings& now);

}  // namespace edrive
