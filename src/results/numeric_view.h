#pragma once

// The numeric view of a run: thirteen labelled lines at rows 2–14 with the present
// values at column 60, rewritten after every step in place of the live curves.

#include "program/simulation_state.h"
#include "platform/platform.h"

namespace edrive {

// The thirteen labels at rows 2 to 14, column 10, in the current colour.
void showNumericLabels(Platform& platform);

// The twelve values at column 60 of rows 2 to 12 and 14.
void showNumericValues(Platform& platform, const RunBases& bases, const RunFigures& figures,
                       const ModelReadings& now);

}  // namespace edrive
