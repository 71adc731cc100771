#pragma once

#include "program/drive_parameters.h"
#include "separate/model/separate_motor_model.h"

namespace edrive {

// The six derivatives dy/dt at the state y, in the order of the state vector, and
// the auxiliary values of this evaluation: the static torque with the reactive sign
// rule, the losses by the braking flag, M = Ф·I, the armature circuit, the two
// masses (or the rigid coupling when Tc is 0), the path, and the field while it is
// being weakened (which moves the curve's remembered segment). A zero divisor is
// error 11; the caller tests the results for overflow.
void evaluateDerivatives(SeparateMotorModel& model, const ModelInputs& inputs, const SeparateVector& y,
                         SeparateVector& dy, SeparateAuxiliary& aux);

}  // namespace edrive
