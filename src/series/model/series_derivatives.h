#pragma once

// The right-hand sides of the series drive's five equations (the structural diagram
// "MK-ДПВ"): U − E drives the armature current through R with Tя; Ф(I)·I is the motor
// torque; the motor (Tдв) and the working member (Tро) are joined by an elastic
// element (Tc) or rigidly (Tc = 0); W2 integrated with TL is the path.

#include <cmath>

#include "program/checked_arithmetic.h"
#include "series/model/magnetization_curve.h"
#include "series/model/series_coefficients.h"
#include "series/model/series_state.h"

namespace edrive {

// sgn with sgn(0) = 0.
inline double seriesSignOf(double v) {
  if (v > 0.0) return 1.0;
  if (v < 0.0) return -1.0;
  return 0.0;
}

// The derivatives of y = (I, W1, L, M12, W2) on a stage of total resistance R, in
// state order. Writes the auxiliary values as it goes (the later equations use the
// earlier ones) and moves the flux search index. Time does not enter. A zero divisor
// is RuntimeError 11; a quotient that overflows is RuntimeError 6. Inline, with the
// flux search, so that the step holds its four evaluations without calls.
inline SeriesVector evaluateDerivatives(const SeriesVector& y, double R, const SeriesCoefficients& c,
                                        MagnetizationCurve& curve, SeriesAuxiliary& aux) {
  const double I = y[seriesState::I];
  const double W1 = y[seriesState::W1];
  const double M12 = y[seriesState::M12];
  const double W2 = y[seriesState::W2];

  // Flux: from the armature current, or held by the independent field.
  aux.Ia = c.fluxMode == FluxMode::ExcitationCurrent ? c.Ivozb : std::fabs(I);
  aux.flux = fluxAt(curve, aux.Ia);
  aux.M = aux.flux * I;

  // An active load keeps its sign; a reactive one opposes W2 and vanishes at rest.
  aux.Mc = c.reactiveLoad ? std::fabs(c.Mc) * seriesSignOf(W2) : c.Mc;

  // Losses: in motoring the transmission loss is taken from the load, in braking
  // the load drives through the transmission.
  if (c.brakingMode == BrakingMode::Start) {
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
