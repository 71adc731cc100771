#pragma once

// The current-values block: where a calculation stands, in physical units, eleven
// lines. Six move with the view (column 63 over the graph, rows 23–28 at column 43
// under the numeric view); five stay at rows 24–28, column 15.

#include "interactive/run_view_state.h"
#include "program/simulation_state.h"
#include "platform/platform.h"

namespace edrive {

// Writes the eleven lines for the view (0 graph, 1 numeric), in the current colour:
// per-unit values times the working bases, the figures as they are held.
void showCurrentValues(Platform& platform, ViewMode viewMode, const RunBases& bases,
                       const RunFigures& figures, const ModelReadings& now);

// The live display of the graph view after a step: the time at row 2, column 63
// (no line end) and the path at row 28, column 15, as in the block.
void showLiveTimeAndPath(Platform& platform, const ModelReadings& now);

}  // namespace edrive
