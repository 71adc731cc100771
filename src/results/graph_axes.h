#pragma once

// The frame of the graph: axes, dotted grids, ticks, curve names and scale numbers,
// and the choice of the two scale factors from the extremes of a run.

#include "engine/simulation_state.h"
#include "shell/platform/platform.h"

namespace edrive {

struct GraphScaleChoice {
  int currentTorqueScale = 4;
  int speedScale = 1;
  friend bool operator==(const GraphScaleChoice&, const GraphScaleChoice&) = default;
};

// The scales that fit the extremes: current and torque by the larger of their
// largest magnitudes (⌊m⌋ + 1, limited to 1..4), speed 2 above 1.3 p.u., else 1.
GraphScaleChoice fitGraphScales(const Extremes& I, const Extremes& M, const Extremes& W2);

// Sets the state's scale factors from its extremes.
void chooseGraphScales(SimulationState& state);

// Draws the frame for the state's scale factors and working transient time. The
// screen is not cleared, so that a key legend written before stays.
void drawGraphAxes(Platform& platform, const SimulationState& state);

}  // namespace edrive
