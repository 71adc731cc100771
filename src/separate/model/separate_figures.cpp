/*
 * Adds one integration step's share to the running totals of energy and squared current, and works
 * out the momentary efficiency. It reads the auxiliary torques that integrateStep left in the
 * model, so it belongs after that step.
 */
#include "separate/model/separate_figures.h"

#include <cmath>

#include "program/checked_arithmetic.h"
#include "text/runtime_error.h"

namespace edrive {

void accumulateFigures(const SeparateMotorModel& model, const ModelInputs& inputs, const SeparateVector& y,
                       RunFigures& figures) {
  using namespace separateIndex;
  const SeparateCoefficients& k = model.k;
  const SeparateAuxiliary& a = model.aux;
  const double U = inputs.supplyVoltage;
  const double h = k.h;

  const double transmitted =
      k.Tc != 0.0 ? y[M12] : divideChecked(k.Tro * (a.M - a.Mc), k.Tro + k.Tdv) + a.Mro;

  // Sums build up in a copy, written back only once the finite check has passed.
  RunFigures f = figures;
  f.mechanicalEnergy = f.mechanicalEnergy + transmitted * y[W2] * h * k.Mn * k.W0;
  f.electricalEnergy = f.electricalEnergy + U * y[I] * h * k.Un * k.In;
  if (inputs.brakingMode != BrakingMode::Braking && U != 0.0) {
    f.efficiency = divideChecked(a.Mro, y[I] * U) * y[W2];
    if (f.efficiency < 0.0) f.efficiency = 0.0;
  } else {
    f.efficiency = 0.0;
  }
  // This is (I·In)²·h: with I = 2, In = 10 and h = 0.01 it gives 10·(4·0.01·10) = 4 A²·s.
  const double increment = k.In * (y[I] * y[I] * h * k.In);
  f.currentSquaredTime = f.currentSquaredTime + increment;
  // Exact comparison works because stage 4 copies k.Rd itself into model.R.
  if (model.R != k.Rd) f.addedResistanceCurrentSquaredTime = f.addedResistanceCurrentSquaredTime + increment;

  if (!std::isfinite(f.mechanicalEnergy) || !std::isfinite(f.electricalEnergy) || !std::isfinite(f.efficiency) || !std::isfinite(f.currentSquaredTime) ||
      !std::isfinite(f.addedResistanceCurrentSquaredTime))
    throw RuntimeError(errnum::overflow);
  figures = f;
}

}  // namespace edrive
