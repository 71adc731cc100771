#include "separate/model/separate_derivatives.h"

#include <algorithm>
#include <cmath>

#include "program/checked_arithmetic.h"
#include "text/runtime_error.h"

namespace edrive {

namespace {

inline double sign(double v) {
  if (v > 0.0) return 1.0;
  if (v < 0.0) return -1.0;
  return 0.0;
}

}  // namespace

void evaluateDerivatives(SeparateMotorModel& model, const ModelInputs& inputs, const SeparateVector& y,
                         SeparateVector& dy, SeparateAuxiliary& aux) {
  using namespace separateIndex;
  const SeparateCoefficients& k = model.k;

  // Static torque: a reactive load always opposes the working member's motion and
  // is zero while it stands.
  const double Mc = k.reactiveLoad ? std::fabs(k.Mc) * sign(y[W2]) : k.Mc;

  // Losses: on the motor side Mп, on the working-member side Mро.
  double Mp = 0.0;
  double Mro = 0.0;
  if (inputs.brakingMode == BrakingMode::Braking) {
    const double dM = divideChecked((Mc + k.Mxx) * (1.0 - k.eta), k.eta);
    Mp = k.Mxx + dM;
    Mro = Mc + Mp;
  } else {
    const double dM = (Mc - k.Mxx) * (1.0 - k.eta);
    Mp = k.Mxx + dM;
    Mro = Mc - Mp;
  }

  const double M = y[F] * y[I];

  // Armature circuit: T·dI/dt = U/R − ω1·Ф/R − I.
  dy[I] = divideChecked(divideChecked(inputs.supplyVoltage, model.R) - divideChecked(y[W1] * y[F], model.R) - y[I], model.T);

  if (k.Tc != 0.0) {
    // Two masses joined by the elastic element.
    dy[W1] = divideChecked(M - y[M12] - Mp, k.Tdv);
    dy[M12] = divideChecked(y[W1] - y[W2], k.Tc);
    dy[W2] = divideChecked(y[M12] - Mro, k.Tro);
  } else {
    // Rigid coupling: one mass; losses and efficiency take no part in the motion.
    const double dW = divideChecked(M - Mc, k.Tdv + k.Tro);
    dy[W1] = dW;
    dy[M12] = 0.0;
    dy[W2] = dW;
  }

  dy[L] = divideChecked(y[W2], k.Kp);

  // Field: driven towards the flux of iв.оп while it is weakened. The lookup sees
  // at most the rated flux; the integrated flux itself is not limited.
  if (model.fieldWeakening) {
    const double iv = fieldCurrentForFlux(model.curve, std::min(y[F], 1.0));
    dy[F] = divideChecked(1.0 - iv * k.ivopInverse, k.Tv);
    aux.iv = iv;
  } else {
    dy[F] = 0.0;
  }

  aux.M = M;
  aux.Mc = Mc;
  aux.Mp = Mp;
  aux.Mro = Mro;
}

}  // namespace edrive
