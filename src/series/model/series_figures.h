#pragma once

// The figures a calculation accumulates step by step: the mechanical energy on the
// motor shaft A, the electrical energy from the supply Р, the efficiency at the
// present point, and the squared armature current times time, overall (Iквt) and
// up to the last step with an added armature resistance (IквR).

#include "series/model/series_coefficients.h"
#include "series/model/series_state.h"

namespace edrive {

// Once after each step, with I, W2 and M12 of the new state and the auxiliary
// values of the step's fourth evaluation. Throws RuntimeError (11 for I·U = 0 in a
// start, 6 on overflow) before any figure changes.
void accumulateFigures(const SeriesStateRef& state, const SeriesCoefficients& c);

}  // namespace edrive
