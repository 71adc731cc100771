#pragma once

// The separately excited drive model: a DC motor with independent excitation, fed
// through an armature circuit whose resistance changes stage by stage, driving a
// working member through an elastic element (or rigidly when its time constant is
// 0). The field winding takes part only while the field is weakened; its flux then
// follows the universal magnetization curve.
//
// One instance a program, alive from start-up to exit. The state vector and the
// model time live in the simulation state; the supply voltage, the braking flag and
// the stage are the model inputs that the mode screens write.

#include "separate/model/separate_coefficients.h"
#include "separate/model/separate_state.h"
#include "separate/model/universal_curve.h"

namespace edrive {

struct SeparateMotorModel {
  SeparateCoefficients k;  // of the last accepted preparation
  UniversalCurve curve = loadedUniversalCurve();
  bool fieldWeakening = false;  // set by stage 5, cleared only by a restart
  double R = 0.0;  // resistance applied to the armature equation, p.u.
  double T = 0.0;  // its time constant, s
  SeparateAuxiliary aux;  // of the last derivative evaluation of the last step
};

}  // namespace edrive
