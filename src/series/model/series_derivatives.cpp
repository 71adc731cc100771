#include "series/model/series_derivatives.h"

#include <cmath>

#include "program/checked_arithmetic.h"

namespace edrive {

namespace {

// sgn with sgn(0) = 0.
double signOf(double v) {
  if (v > 0.0) return 1.0;
  if (v < 0.0) return -1.0;
  return 0.0;
}

}  // namespace

SeriesVector evaluateDerivatives(const SeriesVector& y, double R, const SeriesCoefficients& c,
                                 MagnetizationCurve& curve, SeriesAuxiliary& aux) {
  const double I = y[seriesState::I];
  const double W1 = y[seriesState::W1];
  const double M12 = y[seriesState::M12];
  const double W2 = y[seriesState::W2];

  // Flux: from the armature current, or held by the independent field.
  aux.Ia = c.fluxMode == 2 ? c.Ivozb : std::fabs(I);
  aux.flux = fluxAt(curve, aux.Ia);
  aux.M = aux.flux * I;

  // An active load keeps its sign; a reactive one opposes W2 and vanishes at rest.
  aux.Mc = c.reactiveLoad ? std::fabs(c.Mc) * signOf(W2) : c.Mc;

  // Losses: in motoring the transmission loss is taken from the load, in braking
  // the load drives through the transmission.
  if (c.brakingMode == 0) {
    const double dMp = (aux.Mc - c.Mxx) * (1.0 - c.eta);
    aux.dM = c.Mxx + dMp;
    aux.Mpc = aux.Mc - aux.dM;
  } else {
    const double dMp = checkedQuotient((aux.Mc + c.Mxx) * (1.0 - c.eta), c.eta);
    aux.dM = c.Mxx + dMp;
    aux.Mpc = aux.Mc + aux.dM;
  }

  SeriesVector d{};
  // The inductance is that of the natural characteristic on every stage.
  d[seriesState::I] = checkedQuotient(c.U - aux.flux * W1 - R * I, c.Rya * c.Tya);
  d[seriesState::L] = checkedQuotient(W2, c.TL);
  if (c.Tc != 0.0) {
    d[seriesState::W1] = checkedQuotient(aux.M - M12 - aux.dM, c.Tdv);
    d[seriesState::M12] = checkedQuotient(W1 - W2, c.Tc);
    d[seriesState::W2] = checkedQuotient(M12 - aux.Mpc, c.Tro);
  } else {
    // Rigid: one mass; the loss torques are computed but not used, M12 and the
    // offset W2 − W1 keep their initial values.
    d[seriesState::W1] = checkedQuotient(aux.M - aux.Mc, c.Tdv + c.Tro);
    d[seriesState::M12] = 0.0;
    d[seriesState::W2] = d[seriesState::W1];
  }
  return d;
}

}  // namespace edrive
