#pragma once

// One fixed step of the classical fourth-order Runge–Kutta method for the series
// drive, on the resistance the stage logic has fixed for it.

#include "series/model/magnetization_curve.h"
#include "series/model/series_coefficients.h"
#include "series/model/series_state.h"

namespace edrive {

// Advances state.t by h (as t0 + h, so that time accumulates by repeated addition)
// and state.y by Y0 + h·(k1 + 2·k2 + 2·k3 + k4)/6, on the resistance state.R. The
// auxiliary values afterwards are those of the fourth evaluation, at Y0 + h·k3.
// Throws RuntimeError (6 overflow, 11 division by zero) before anything is stored:
// on a fault the state is as it was before the step.
void integrateStep(const SeriesStateRef& state, const SeriesCoefficients& c, MagnetizationCurve& curve);

}  // namespace edrive
