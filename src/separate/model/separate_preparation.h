#pragma once

#include "program/drive_parameters.h"
#include "separate/model/separate_motor_model.h"

namespace edrive {

enum class SeparatePreparation {
  accepted,          // the model's constants are those of the entries now
  notAllParameters,  // a rated value or a time is missing: nothing was changed
};

// The checks before a run, in order: entries 1..4 non-zero; h > 0 and Tпп > 0;
// Tя > 0 and Kп > 0; with an elastic element (Tc ≠ 0) Tдв > 0 and Tро > 0. When they
// pass, the per-unit constants of the entries replace the model's; Tт keeps its
// previous value while entry 22 is 0. A zero R1, R2, R3 or iв.оп is error 11 (a
// conversion that is not finite error 6), and the constants are then unchanged too.
// The entry of the first of these checks that fails, 0 when all pass.
int separateMissingEntry(const DriveParameters& parameters);

SeparatePreparation prepareSeparateModel(const DriveParameters& parameters, SeparateMotorModel& model);

// The per-unit constants of the entries, without the checks; `previous` gives Tт
// while entry 22 is 0.
SeparateCoefficients separateCoefficientsOf(const DriveParameters& parameters,
                                            const SeparateCoefficients& previous);

// A calculation started anew: the state and the time 0, stage 1, field weakening off.
void restartSeparateModel(SeparateMotorModel& model, ModelInputs& inputs, double& t, SeparateVector& y);

}  // namespace edrive
