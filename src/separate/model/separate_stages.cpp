/*
 * Chooses the armature resistance and time constant for the coming step, and moves the stage on
 * when its speed or time limit is reached. decideStage only computes a result; advanceStage writes
 * it to the model, the inputs and the flux, then reports a switch.
 */
#include "separate/model/separate_stages.h"

namespace edrive {

StageSetting decideStage(const SeparateCoefficients& k, int stage, SwitchingControl control, double t, double W1,
                         double R, double T, bool fieldWeakening) {
  const bool byTime = control == SwitchingControl::ByTime;
  const bool bySpeed = control == SwitchingControl::BySpeed;
  // Starts from the present values, so stage 5 and unknown stages keep R and T simply by not
  // setting them.
  StageSetting s{stage, R, T, fieldWeakening, false, false};

  switch (stage) {
    case 1:
      s.holdFlux = true;
      s.R = k.R1;
      s.T = k.T1;
      if (byTime && t < k.t1) return s;
      if (bySpeed && W1 < k.W1) return s;
      // Only the stage number moves on; s.R and s.T stay those of stage 1 for the coming step.
      s.stage = 2;
      s.switched = true;
      return s;
    case 2:
      s.R = k.R2;
      s.T = k.T2;
      if (k.R2 == k.Rd) {
        s.stage = 4;
        break;
      }
      if (byTime && t - k.t1 < k.t2) return s;
      if (bySpeed && W1 < k.W2) return s;
      s.stage = 3;
      s.switched = true;
      return s;
    case 3:
      s.R = k.R3;
      s.T = k.T3;
      if (k.R3 == k.Rd) {
        s.stage = 4;
        break;
      }
      if (byTime && t - k.t1 - k.t2 < k.t3) return s;
      if (bySpeed && W1 < k.W3) return s;
      s.stage = 4;
      s.switched = true;
      return s;
    case 4:
      break;
    case 5:
      s.fieldWeakening = true;
      return s;
    case 6:
      s.R = k.Rt;
      s.T = k.Tt;
      return s;
    default:
      return s;
  }

  // Stage 4, entered directly or from a passed-over stage 2 or 3.
  s.R = k.Rd;
  s.T = k.Tya;
  // Stage times add up from t = 0, passed-over stages included: 1, 0.5, 0.5 and top = 2 start
  // weakening at t = 4.
  if (byTime && t - k.t1 - k.t2 - k.t3 < k.top) return s;
  if (bySpeed && W1 < k.Wop) return s;
  s.stage = 5;
  s.switched = true;
  return s;
}

void advanceStage(SeparateMotorModel& model, ModelInputs& inputs, SwitchingControl control, double t,
                  SeparateVector& y, StageEvents& events) {
  const StageSetting s = decideStage(model.k, inputs.stage, control, t, y[separateIndex::W1],
                                     model.R, model.T, model.fieldWeakening);
  if (s.holdFlux) y[separateIndex::F] = 1.0;
  model.R = s.R;
  model.T = s.T;
  model.fieldWeakening = s.fieldWeakening;
  inputs.stage = s.stage;
  // Reported last, so the handler finds the model and inputs already updated.
  if (s.switched) events.onStageSwitch();
}

}  // namespace edrive
