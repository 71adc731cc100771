/*
 * Turns the entered parameters into the per-unit constants of the drive model, and puts a
 * calculation back to its beginning. Preparation first looks for a missing entry, then builds a
 * complete new coefficient set, and only then stores it in the model. Restarting is independent of
 * this: it resets the state, time, stage and weakening flag, and leaves the constants alone.
 */
#include "separate/model/separate_preparation.h"

#include <cstddef>

#include "program/checked_arithmetic.h"
#include "program/parameter_set.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/model/separate_entries.h"

namespace edrive {

namespace {

using namespace separateEntry;

}  // namespace

SeparateCoefficients separateCoefficientsOf(const DriveParameters& parameters,
                                            const SeparateCoefficients& previous) {
  // Entries that are not finite cannot come from the number field or the file
  // reader; should one appear, it is an overflow here rather than in the run.
  auto e = [&](int n) { return checkedValue(parameters.entry[static_cast<std::size_t>(n)]); };
  SeparateCoefficients k;

  k.Un = e(ratedVoltage);
  k.In = e(ratedCurrent);
  k.Mn = e(ratedTorque);
  k.W0 = e(noLoadSpeed);
  k.shortCircuitRatio = e(shortCircuitRatio);
  // The base resistance turns ohms into per-unit: 220 V and 10 A give 22 Ω, so a 44 Ω stage
  // becomes 2.
  k.Rb = checkedQuotient(k.Un, k.In);

  k.Mc = checkedQuotient(e(staticTorque), k.Mn);
  k.Mxx = checkedQuotient(e(noLoadTorque), k.Mn);
  k.eta = e(transmissionEfficiency);
  k.ivop = e(weakenedFieldCurrent);
  k.ivopInverse = checkedQuotient(1.0, k.ivop);
  k.reactiveLoad = loadKindOf(separateDriveProfile(), e(loadKind)) == LoadKind::Reactive;

  k.R1 = checkedQuotient(e(startResistance(1)), k.Rb);
  k.R2 = checkedQuotient(e(startResistance(2)), k.Rb);
  k.R3 = checkedQuotient(e(startResistance(3)), k.Rb);
  k.Rd = checkedQuotient(e(naturalResistance), k.Rb);
  k.Rt = checkedQuotient(e(brakeResistance), k.Rb);

  // Each stage's armature time constant: Tя scaled by Rд over the stage's resistance.
  k.Tya = e(armatureTimeConstant);
  // A larger stage resistance shortens the time constant: Tya = 0.02 s with Rd = 1 Ω and R1 = 4 Ω
  // gives T1 = 0.005 s.
  const double TyaRd = checkedProduct(k.Tya, e(naturalResistance));
  k.T1 = checkedQuotient(TyaRd, e(startResistance(1)));
  k.T2 = checkedQuotient(TyaRd, e(startResistance(2)));
  k.T3 = checkedQuotient(TyaRd, e(startResistance(3)));
  // Zero is allowed for this resistance, unlike the three start stages, so the division is skipped
  // then.
  k.Tt = e(brakeResistance) != 0.0 ? checkedQuotient(TyaRd, e(brakeResistance)) : previous.Tt;

  k.W1 = checkedQuotient(e(switchSpeed(1)), k.W0);
  k.W2 = checkedQuotient(e(switchSpeed(2)), k.W0);
  k.W3 = checkedQuotient(e(switchSpeed(3)), k.W0);
  k.Wop = checkedQuotient(e(weakeningSpeed), k.W0);
  k.t1 = e(stageTime(1));
  k.t2 = e(stageTime(2));
  k.t3 = e(stageTime(3));
  k.top = e(weakeningTime);

  k.Tdv = e(motorTimeConstant);
  k.Tc = e(elasticTimeConstant);
  k.Tro = e(memberTimeConstant);
  k.Tv = e(fieldTimeConstant);

  k.h = e(integrationStep);
  k.Kp = e(pathConstant);
  k.Tpp = e(transientTime);
  k.k = checkedQuotient(500.0, k.Tpp);
  return k;
}

int separateMissingEntry(const DriveParameters& parameters) {
  auto e = [&](int n) { return parameters.entry[static_cast<std::size_t>(n)]; };
  // These four are divisors: In, Mn and W0 directly, Un through Rb, which would become 0 with it.
  for (int n : {ratedVoltage, ratedCurrent, ratedTorque, noLoadSpeed})
    if (e(n) == 0.0) return n;
  // Written as a negated comparison so that NaN is reported as missing too.
  for (int n : {integrationStep, transientTime, armatureTimeConstant, pathConstant})
    if (!(e(n) > 0.0)) return n;
  if (e(elasticTimeConstant) != 0.0)
    for (int n : {motorTimeConstant, memberTimeConstant})
      if (!(e(n) > 0.0)) return n;
  return 0;
}

SeparatePreparation prepareSeparateModel(const DriveParameters& parameters, SeparateMotorModel& model) {
  if (separateMissingEntry(parameters) != 0) return SeparatePreparation::notAllParameters;
  // The right side is evaluated in full before the assignment, so a throw during conversion leaves
  // model.k whole.
  model.k = separateCoefficientsOf(parameters, model.k);
  return SeparatePreparation::accepted;
}

// The flux is zeroed with the rest of the state; advanceStage raises it to 1 in stage 1, so it
// must run before the first integration step. R and T are left as they were until that same call.
void restartSeparateModel(SeparateMotorModel& model, ModelInputs& inputs, double& t, SeparateVector& y) {
  y = SeparateVector{};
  t = 0.0;
  inputs.stage = 1;
  model.fieldWeakening = false;
}

}  // namespace edrive
