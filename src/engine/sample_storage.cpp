/*
 * Fills the columns of the time axis when a step leaves the current one, and squeezes them when
 * the axis grows.
 */
#include "engine/sample_storage.h"

#include <cmath>

namespace edrive {

bool storeSampleAnew(SimulationState& state, const ResultPoint& point, int c) {
  // With N = 5 and c = 7, columns 6 and 7 are filled here and 8 below.
  for (int j = state.N + 1; j <= c; ++j) {
    if (j > lastWritableColumn) return false;
    state.samples.write(j, point);
  }
  if (c + 1 > lastWritableColumn) {
    // The step's own column lies beyond the table's written part: end here too.
    if (c > state.N) state.N = c;
    return false;
  }
  state.N = c;
  if (state.N == 0) {
    state.W2range = {};
    state.Mrange = {};
    state.Irange = {};
  }
  state.N = state.N + 1;
  state.samples.write(state.N, point);
  return true;
}

void rescaleSamples(StoredSamples& samples, int& N, double r) {
  // Ascending order works in place: with r < 1 the target never exceeds i, so no unread column is
  // overwritten.
  for (int i = 1; i <= N; ++i)
    samples.write(static_cast<int>(std::floor(i * r)) + 1, samples.column(i));
  for (int j = static_cast<int>(std::floor(N * r)) + 2; j <= N; ++j) samples.write(j, ResultPoint{});
  N = static_cast<int>(std::nearbyint(N * r));
}

}  // namespace edrive
