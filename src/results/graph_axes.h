#pragma once

// The frame of the graph: axes, dotted grids, ticks, curve names and scale numbers,
// and the choice of the two scale factors from the extremes of a run.

#include "program/simulation_state.h"
#include "interactive/run_view_state.h"
#include "platform/platform.h"

namespace edrive {

// The scales that fit the extremes: current and torque by the larger of their
// largest magnitudes (⌊m⌋ + 1, limited to 1..4), speed 2 above 1.3 p.u., else 1.
// The black-and-white choice is kept.
GraphScales chooseGraphScales(GraphScales scales, const Extremes& I, const Extremes& M,
                              const Extremes& W2);

// Draws the frame for the scale factors and the working transient time Tпп. The
// screen is not cleared, so that a key legend written before stays.
void drawGraphAxes(Platform& platform, const GraphScales& scales, double Tpp);

}  // namespace edrive
