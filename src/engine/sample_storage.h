#pragma once

// Storing one step's sample into its column of the time axis, the extremes, and the
// compression of the stored curve when the transient time grows.

#include <cmath>
#include <cstddef>
#include <span>

#include "program/drive_model.h"
#include "program/simulation_state.h"

namespace edrive {

// The sample of a step: the graph's W2, M and I with the rest of the step's
// readings, its stage and the model's extra readings from its state.
inline ResultPoint samplePoint(const ModelReadings& now, int stage, std::span<const double> state,
                               std::span<const ExtraReading> extras) {
  ResultPoint p{now.W2, now.M, now.I, now.t, stage, now.W1, now.M12, now.L, {}};
  for (std::size_t k = 0; k < extras.size() && k < maxExtraReadings; ++k)
    if (extras[k].stateIndex < state.size()) p.extra[k] = state[extras[k].stateIndex];
  return p;
}

// floor(v) as a column number; far-off values stay far off without overflowing.
inline int columnOf(double v) {
  const double c = std::floor(v);
  if (c > 1.0e6) return 1000000;
  if (c < -1.0e6) return -1000000;
  return static_cast<int>(c);
}

// storeSample beyond its common case.
bool storeSampleAnew(SimulationState& state, const ResultPoint& point, int c);

// Stores the present W2, M and I after a step at time t into column floor(t·Kt) + 1;
// a column crossed without a step of its own gets the same values. False when the
// run must end at once because a column beyond 530 would be written (nothing more
// is stored then). On the first column of an axis the extremes start again at 0.
// Inline for the common case of a run's pass: the step stays in the column the last
// one wrote, past the first.
inline bool storeSample(SimulationState& state, const ResultPoint& point) {
  const int c = columnOf(state.t * state.bases.Kt);
  if (c >= 1 && c + 1 == state.N) {
    state.samples.write(state.N, point);
    return true;
  }
  return storeSampleAnew(state, point, c);
}

// Raises each maximum and lowers each minimum to the present values.
inline void updateExtremes(SimulationState& state, const ResultPoint& point) {
  state.W2range.include(point.W2);
  state.Irange.include(point.I);
  state.Mrange.include(point.M);
}

// The stored columns 1..N squeezed onto the left part of a longer time axis, with
// r = Tпп_old / Tпп_new (0 < r < 1): column i moves to floor(i·r) + 1 (the rightmost
// source wins), the columns floor(N·r) + 2 .. N become 0, and N becomes N·r rounded
// half to even.
void rescaleSamples(StoredSamples& samples, int& N, double r);

}  // namespace edrive
