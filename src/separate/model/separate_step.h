#pragma once

#include "program/drive_parameters.h"
#include "separate/model/separate_motor_model.h"

namespace edrive {

// One classical fourth-order Runge–Kutta step of length h over the six variables:
// y and t become those at t + h, and the model's auxiliary values those of the
// fourth evaluation (not recomputed from the final state). A zero divisor is error
// 11, a result that is not finite error 6; either way y, t and the auxiliary values
// keep what they held before the step.
void integrateStep(SeparateMotorModel& model, const ModelInputs& inputs, double& t, SeparateVector& y);

}  // namespace edrive
