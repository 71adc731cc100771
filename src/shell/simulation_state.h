#pragma once

// The calculation's state belongs to the engine, which defines it with its sample
// table, figures and extremes (fields: t, y, R, figures, samples, N, the extremes,
// bases, rescale, the run-loop flags and the graph scales). The shell includes it
// from here.

#include "engine/simulation_state.h"
