#pragma once

// Storing one step's sample into its column of the time axis, the extremes, and the
// compression of the stored curve when the transient time grows.

#include <span>

#include "program/simulation_state.h"

namespace edrive {

// The sample of a step: the graph's W2, M and I with the rest of the step's
// readings, its stage and the flux (state component `fluxComponent`, 1-based; 0: none).
ResultPoint samplePoint(const ModelReadings& now, int stage, std::span<const double> state, int fluxComponent);

// Stores the present W2, M and I after a step at time t into column floor(t·Kt) + 1;
// a column crossed without a step of its own gets the same values. False when the
// run must end at once because a column beyond 530 would be written (nothing more
// is stored then). On the first column of an axis the extremes start again at 0.
bool storeSample(SimulationState& state, const ResultPoint& point);

// Raises each maximum and lowers each minimum to the present values.
void updateExtremes(SimulationState& state, const ResultPoint& point);

// The stored columns 1..N squeezed onto the left part of a longer time axis, with
// r = Tпп_old / Tпп_new (0 < r < 1): column i moves to floor(i·r) + 1 (the rightmost
// source wins), the columns floor(N·r) + 2 .. N become 0, and N becomes N·r rounded
// half to even.
void rescaleSamples(SampleTable& samples, int& N, double r);

}  // namespace edrive
