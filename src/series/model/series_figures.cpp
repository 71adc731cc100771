#include "series/model/series_figures.h"

#include <cmath>

#include "program/checked_arithmetic.h"

namespace edrive {

void accumulateFigures(const SeriesStateRef& state, const SeriesCoefficients& c) {
  const double I = state.y[seriesState::I];
  const double W2 = state.y[seriesState::W2];
  const SeriesAuxiliary& aux = state.aux;
  RunFigures f = state.figures;

  // With a rigid coupling the shaft torque follows from the accelerations.
  const double M12e = c.Tc != 0.0 ? state.y[seriesState::M12]
                                  : checkedQuotient(c.Tro * (aux.M - aux.Mc), c.Tro + c.Tdv) + aux.Mpc;
  f.mechanicalEnergy = f.mechanicalEnergy + M12e * W2 * c.h * c.Mn * c.Wn;

  // Without armature supply only an independent field draws from the mains.
  if (c.U != 0.0)
    f.electricalEnergy = f.electricalEnergy + c.U * I * c.h * c.Un * c.In;
  else
    f.electricalEnergy = f.electricalEnergy + effectiveExcitation(c) * c.h * c.Un * c.In;

  if (c.brakingMode == BrakingMode::Start && c.U != 0.0)
    f.efficiency = checkedQuotient(aux.Mpc * W2, I * c.U);
  else
    f.efficiency = 0.0;
  if (f.efficiency < 0.0) f.efficiency = 0.0;

  const double Iamp = I * c.In;
  f.currentSquaredTime = f.currentSquaredTime + Iamp * Iamp * c.h;
  // IквR stays at Iквt of the last step that had added resistance in the circuit.
  if (state.R != c.Rya) f.addedResistanceCurrentSquaredTime = f.currentSquaredTime;

  checkedValue(f.mechanicalEnergy);
  checkedValue(f.electricalEnergy);
  checkedValue(f.currentSquaredTime);
  state.figures = f;
}

}  // namespace edrive
