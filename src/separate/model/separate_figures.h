#pragma once

#include "program/simulation_state.h"
#include "program/drive_parameters.h"
#include "separate/model/separate_motor_model.h"

namespace edrive {

// After a step with the state y: the mechanical energy A and the energy from the
// supply Р (J), the efficiency at the point, Iквt and, while the step ran on a
// resistance other than Rд, IквR (A²·s). The torque transmitted to the working
// member is Mу, or with a rigid coupling Tро·(M − Mс')/(Tро + Tдв) + Mро. A zero
// current in the efficiency is error 11, a figure that is not finite error 6; the
// figures then keep what they held.
void accumulateFigures(const SeparateMotorModel& model, const ModelInputs& inputs, const SeparateVector& y,
                       RunFigures& figures);

}  // namespace edrive
