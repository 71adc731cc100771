#include "engine/sample_storage.h"

#include <cmath>

namespace edrive {

namespace {

// floor(v) as a column number; far-off values stay far off without overflowing.
int columnOf(double v) {
  const double c = std::floor(v);
  if (c > 1.0e6) return 1000000;
  if (c < -1.0e6) return -1000000;
  return static_cast<int>(c);
}

}  // namespace

ResultPoint samplePoint(const ModelReadings& now, int stage, std::span<const double> state, int fluxComponent) {
  const double F = fluxComponent > 0 && static_cast<std::size_t>(fluxComponent) <= state.size()
                       ? state[static_cast<std::size_t>(fluxComponent) - 1]
                       : 0.0;
  return ResultPoint{now.W2, now.M, now.I, now.t, stage, now.W1, now.M12, now.L, F};
}

bool storeSample(SimulationState& state, const ResultPoint& point) {
  const int c = columnOf(state.t * state.bases.Kt);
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

void updateExtremes(SimulationState& state, const ResultPoint& point) {
  state.W2range.include(point.W2);
  state.Irange.include(point.I);
  state.Mrange.include(point.M);
}

void rescaleSamples(SampleTable& samples, int& N, double r) {
  for (int i = 1; i <= N; ++i)
    samples.write(static_cast<int>(std::floor(i * r)) + 1, samples.column(i));
  for (int j = static_cast<int>(std::floor(N * r)) + 2; j <= N; ++j) samples.write(j, ResultPoint{});
  N = static_cast<int>(std::nearbyint(N * r));
}

}  // namespace edrive
