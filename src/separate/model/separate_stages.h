#pragma once

// The stage logic of a start through up to three resistor stages to the natural
// characteristic and on into field weakening, and of a braking on its resistance:
//
//   stage 1  R1, T1, flux held at 1   left when ω1 ≥ W1  / t ≥ t1
//   stage 2  R2, T2                   left when ω1 ≥ W2  / t − t1 ≥ t2
//   stage 3  R3, T3                   left when ω1 ≥ W3  / t − t1 − t2 ≥ t3
//   stage 4  Rд, Tя                   left when ω1 ≥ Wоп / t − t1 − t2 − t3 ≥ tоп
//   stage 5  field weakening, R and T as they were; never left
//   stage 6  braking, Rт, Tт; never left
//
// by speed or by time; SwitchingControl::AtOnce (a control number other than 1 and
// 2) ends every stage at its first call. A stage 2 or 3 whose resistance equals Rд is passed over to
// stage 4 in the same call, without a switch of its own. A switch found now acts
// from the next step.

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "separate/model/separate_motor_model.h"

namespace edrive {

// What the stage logic makes of one call.
struct StageSetting {
  int stage = 1;
  double R = 0.0;
  double T = 0.0;
  bool fieldWeakening = false;
  bool holdFlux = false;  // stage 1: the flux is set to 1 before the step
  bool switched = false;  // a switch 1→2, 2→3, 3→4 or 4→5 to report
};

// The decision alone, from the stage, the switching control, the model time t and
// the motor speed ω1 before the step; R, T and fieldWeakening are the present ones.
StageSetting decideStage(const SeparateCoefficients& k, int stage, SwitchingControl control, double t, double W1,
                         double R, double T, bool fieldWeakening);

// Before each step: applies the decision to the model, the stage input and the flux
// of y, and at a switch tells `events` (which holds the calculation) before it returns.
void advanceStage(SeparateMotorModel& model, ModelInputs& inputs, SwitchingControl control, double t,
                  SeparateVector& y, StageEvents& events);

}  // namespace edrive
