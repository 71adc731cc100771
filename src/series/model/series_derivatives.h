#pragma once

// The right-hand sides of the series drive's five equations (the structural diagram
// "MK-ДПВ"): U − E drives the armature current through R with Tя; Ф(I)·I is the motor
// torque; the motor (Tдв) and the working member (Tро) are joined by an elastic
// element (Tc) or rigidly (Tc = 0); W2 integrated with TL is the path.

#include "series/model/magnetization_curve.h"
#include "series/model/series_coefficients.h"
#include "series/model/series_state.h"

namespace edrive {

// The derivatives of y = (I, W1, L, M12, W2) on a stage of total resistance R, in
// state order. Writes the auxiliary values as it goes (the later equations use the
// earlier ones) and moves the flux search index. Time does not enter. A zero divisor
// is RuntimeError 11; a quotient that overflows is RuntimeError 6.
SeriesVector evaluateDerivatives(const SeriesVector& y, double R, const SeriesCoefficients& c,
                                 MagnetizationCurve& curve, SeriesAuxiliary& aux);

}  // namespace edrive
