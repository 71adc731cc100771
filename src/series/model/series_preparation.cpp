/*
 * Copies the numbered parameter entries into named fields, tests that copy for values a run needs,
 * and scales it to per-unit values. The functions share no state: the check and the scaling both
 * work on the copy, so an entry edited afterwards has no effect until takeSeriesWorkingCopy is
 * called again.
 */
#include "series/model/series_preparation.h"

#include <cmath>

#include "program/checked_arithmetic.h"
#include "series/model/series_entries.h"

namespace edrive {

SeriesWorkingCopy takeSeriesWorkingCopy(const DriveParameters& parameters) {
  namespace e = seriesEntry;
  auto at = [&](int n) { return parameters.entry[static_cast<std::size_t>(n)]; };
  SeriesWorkingCopy w;
  w.Wn = at(e::ratedSpeed);
  w.In = at(e::ratedCurrent);
  w.Mn = at(e::ratedTorque);
  w.Un = at(e::ratedVoltage);
  w.Rya = at(e::fixedResistance);
  w.R1 = at(e::startResistance1);
  w.R2 = at(e::startResistance2);
  w.R3 = at(e::startResistance3);
  w.Rt = at(e::brakeResistance);
  w.Mc = at(e::staticTorque);
  w.Mxx = at(e::noLoadTorque);
  w.eta = at(e::transmissionEfficiency);
  w.Tdv = at(e::motorTimeConstant);
  w.Tc = at(e::elasticTimeConstant);
  w.Tro = at(e::memberTimeConstant);
  w.Tya = at(e::armatureTimeConstant);
  w.TL = at(e::pathConstant);
  w.h = at(e::integrationStep);
  w.Tpp = at(e::transientTime);
  w.w1 = at(e::switchSpeed(1));
  w.w2 = at(e::switchSpeed(2));
  w.w3 = at(e::switchSpeed(3));
  w.t1 = at(e::stageTime(1));
  w.t2 = at(e::stageTime(2));
  w.t3 = at(e::stageTime(3));
  // A hand-made file may hold any number here; the count is used as a small whole number.
  const double count = std::nearbyint(at(e::kneeCount));
  // Limited while still a double, since converting a value too large for int is undefined: 1e12
  // gives 1000 and -5000 gives -1000.
  w.kneeCount = count > 1000.0 ? 1000 : count < -1000.0 ? -1000 : static_cast<int>(count);
  return w;
}

bool seriesParametersComplete(const SeriesWorkingCopy& w) { return seriesMissingEntry(w) == 0; }

int seriesMissingEntry(const SeriesWorkingCopy& w) {
  using namespace seriesEntry;
  // The rated values serve as divisors, so only zero is refused here, whereas h and the time
  // values below must be positive.
  if (w.Wn == 0) return ratedSpeed;
  if (w.In == 0) return ratedCurrent;
  if (w.Mn == 0) return ratedTorque;
  if (w.Un == 0) return ratedVoltage;
  if (w.h <= 0) return integrationStep;
  if (w.Tpp <= 0) return transientTime;
  if (w.Tya <= 0) return armatureTimeConstant;
  if (w.TL <= 0) return pathConstant;
  // With Tc = 0 there is no elastic coupling, and Tdv and Tro may stay zero.
  if (w.Tc != 0 && w.Tdv <= 0) return motorTimeConstant;
  if (w.Tc != 0 && w.Tro <= 0) return memberTimeConstant;
  return 0;
}

SeriesPerUnit seriesPerUnit(const SeriesWorkingCopy& w) {
  SeriesPerUnit p;
  p.Mc = checkedQuotient(w.Mc, w.Mn);
  // Must precede the resistances, which are divided by it: 220 V and 20 A give 11 ohm, and an R1
  // of 5.5 ohm becomes 0.5.
  p.Rn = checkedQuotient(w.Un, w.In);
  p.Mxx = checkedQuotient(w.Mxx, w.Mn);
  p.R1 = checkedQuotient(w.R1, p.Rn);
  p.R2 = checkedQuotient(w.R2, p.Rn);
  p.R3 = checkedQuotient(w.R3, p.Rn);
  p.Rt = checkedQuotient(w.Rt, p.Rn);
  p.Rya = checkedQuotient(w.Rya, p.Rn);
  p.w1 = checkedQuotient(w.w1, w.Wn);
  p.w2 = checkedQuotient(w.w2, w.Wn);
  p.w3 = checkedQuotient(w.w3, w.Wn);
  p.Kt = checkedQuotient(500.0, w.Tpp);
  return p;
}

}  // namespace edrive
