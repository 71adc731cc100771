/*
 * Gathers values from the working copy, the per-unit figures and the mode inputs into the two
 * structures that stepping reads. Resistances, torques and switching speeds come from the per-unit
 * set, while times and the bases come from the working copy.
 */
#include "series/model/series_model_setup.h"

namespace edrive {

SeriesCoefficients seriesCoefficients(const SeriesWorkingCopy& w, const SeriesPerUnit& p,
                                      const ModelInputs& inputs, LoadKind loadKind) {
  SeriesCoefficients c;
  c.Rya = p.Rya;
  c.Mc = p.Mc;
  c.reactiveLoad = loadKind == LoadKind::Reactive;
  c.Mxx = p.Mxx;
  c.eta = w.eta;
  c.Tdv = w.Tdv;
  c.Tc = w.Tc;
  c.Tro = w.Tro;
  c.Tya = w.Tya;
  c.TL = w.TL;
  c.h = w.h;
  c.U = inputs.supplyVoltage;
  c.brakingMode = inputs.brakingMode;
  c.fluxMode = inputs.fluxMode;
  // Copied whatever the flux mode is; evaluateDerivatives and effectiveExcitation look at fluxMode
  // before using it.
  c.Ivozb = inputs.excitationPerUnit;
  c.Un = w.Un;
  c.In = w.In;
  c.Mn = w.Mn;
  c.Wn = w.Wn;
  return c;
}

SeriesStageData seriesStageData(const SeriesWorkingCopy& w, const SeriesPerUnit& p,
                                 SwitchingControl switchingControl) {
  SeriesStageData s;
  s.R1 = p.R1;
  s.R2 = p.R2;
  s.R3 = p.R3;
  s.Rt = p.Rt;
  s.Rya = p.Rya;
  s.w1 = p.w1;
  s.w2 = p.w2;
  s.w3 = p.w3;
  s.t1 = w.t1;
  s.t2 = w.t2;
  s.t3 = w.t3;
  s.switchingControl = switchingControl;
  return s;
}

}  // namespace edrive
