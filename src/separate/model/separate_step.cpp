#include "separate/model/separate_step.h"

#include <cmath>

#include "separate/model/separate_derivatives.h"
#include "text/runtime_error.h"

namespace edrive {

namespace {

// After a stage's derivatives F: the next stage's point Y = Y0 + c·F, and the
// stage's share of the sum, S += c·F / 3 (doubled for the second stage).
inline void takeStage(const SeparateVector& F, double c, bool doubled, const SeparateVector& Y0,
                      SeparateVector& Y, SeparateVector& S) {
  for (std::size_t i = 0; i < separateStateSize; ++i) {
    double d = F[i] * c;
    Y[i] = Y0[i] + d;
    if (doubled) d = d * 2.0;
    S[i] = S[i] + d / 3.0;
  }
}

inline bool finite(const SeparateAuxiliary& a) {
  return std::isfinite(a.M) && std::isfinite(a.Mc) && std::isfinite(a.Mp) && std::isfinite(a.Mro) &&
         std::isfinite(a.iv);
}

}  // namespace

void integrateStep(SeparateMotorModel& model, const ModelInputs& inputs, double& t, SeparateVector& y) {
  const double h = model.k.h;
  const double t0 = t;
  const SeparateVector Y0 = y;
  SeparateVector Y = Y0;
  SeparateVector S = Y0;
  SeparateVector F{};
  SeparateAuxiliary aux = model.aux;

  // k1 = f(t0, Y0):            S = Y0 + h/6·k1,  next point Y0 + h/2·k1
  evaluateDerivatives(model, inputs, Y, F, aux);
  takeStage(F, h / 2.0, false, Y0, Y, S);
  // k2 = f(t0 + h/2, Y0 + h/2·k1): S += h/3·k2,  next point Y0 + h/2·k2
  evaluateDerivatives(model, inputs, Y, F, aux);
  takeStage(F, h / 2.0, true, Y0, Y, S);
  // k3 = f(t0 + h/2, Y0 + h/2·k2): S += h/3·k3,  next point Y0 + h·k3
  evaluateDerivatives(model, inputs, Y, F, aux);
  takeStage(F, h, false, Y0, Y, S);
  // k4 = f(t0 + h, Y0 + h·k3):     S += h/6·k4
  evaluateDerivatives(model, inputs, Y, F, aux);
  takeStage(F, h / 2.0, false, Y0, Y, S);

  for (double v : S)
    if (!std::isfinite(v)) throw RuntimeError(errnum::overflow);
  if (!finite(aux)) throw RuntimeError(errnum::overflow);
  const double t1 = t0 + h;
  if (!std::isfinite(t1)) throw RuntimeError(errnum::overflow);

  y = S;
  t = t1;
  model.aux = aux;
}

}  // namespace edrive
