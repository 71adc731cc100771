#include "series/model/series_step.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "program/checked_arithmetic.h"
#include "series/model/series_derivatives.h"
#include "text/runtime_error.h"

namespace edrive {

void integrateStep(const SeriesStateRef& state, const SeriesCoefficients& c, MagnetizationCurve& curve) {
  const double h = c.h;
  // Butcher tableau of the classical method: nodes, weights, and the step to the
  // next evaluation point.
  const std::array<double, 4> nodes = {0.0, h / 2, h / 2, h};
  const std::array<double, 4> weights = {h / 6, h / 3, h / 3, h / 6};
  const std::array<double, 3> advance = {h / 2, h / 2, h};

  const double t0 = state.t;
  SeriesVector Y0;
  std::copy(state.y.begin(), state.y.end(), Y0.begin());
  SeriesVector Y = Y0;  // the evaluation point
  SeriesVector S = Y0;  // the weighted sum
  SeriesAuxiliary aux = state.aux;
  double t = t0;

  for (std::size_t k = 0; k < 4; ++k) {
    t = t0 + nodes[k];
    const SeriesVector F = evaluateDerivatives(Y, state.R, c, curve, aux);
    for (std::size_t i = 0; i < seriesStateSize; ++i) {
      S[i] = S[i] + weights[k] * F[i];
      if (k < 3) Y[i] = Y0[i] + advance[k] * F[i];
    }
  }

  // Nothing non-finite leaves the model. The twelve values are tested without a
  // branch between them and the throw is out of line, so that the test stays in
  // the step; whichever value fails, the error is the same.
  bool finite = std::isfinite(t);
  for (double v : S) finite &= std::isfinite(v);
  for (double v : {aux.flux, aux.M, aux.Mc, aux.dM, aux.Mpc, aux.Ia}) finite &= std::isfinite(v);
  if (!finite) raiseCheckedError(errnum::overflow);

  state.t = t;
  std::copy(S.begin(), S.end(), state.y.begin());
  state.aux = aux;
}

}  // namespace edrive
