/*
 * Pins down how a start moves from stage to stage, first through decideStage alone with values
 * passed by hand, then through advanceStage on a rig that carries the model, inputs, state vector,
 * time and figures from one step to the next. Entries are changed before prepare, because the
 * coefficients the tests compare with are read from the model after it. In each step advanceStage
 * comes first and integrateStep second, so a switch decided before a step still leaves that step
 * on the old stage's resistance. The rig's stages object counts the reported switches and runs a
 * hook at each pause.
 */
#include "separate/model/separate_stages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/separate_drive_rig.h"
#include "separate/model/separate_entries.h"

namespace edrive {
namespace {

using namespace separateEntry;
using testing::SeparateDriveRig;
namespace ix = separateIndex;

// R, T and the limits differ from stage to stage, so a value taken from the wrong stage shows in
// the comparison. The times are exact in binary and add up without rounding to 1.0, 1.5, 1.75 and
// 3.75, which lets the cases test the very moment of a switch.
SeparateCoefficients stageCoefficients() {
  SeparateCoefficients k;
  k.R1 = 0.7, k.R2 = 0.4, k.R3 = 0.2, k.Rd = 0.1, k.Rt = 3.0;
  k.T1 = 0.001, k.T2 = 0.002, k.T3 = 0.004, k.Tya = 0.008, k.Tt = 0.0003;
  k.W1 = 0.4, k.W2 = 0.6, k.W3 = 0.8, k.Wop = 0.95;
  k.t1 = 1.0, k.t2 = 0.5, k.t3 = 0.25, k.top = 2.0;
  return k;
}

TEST(DecideStage, PassesStagesBySpeedOrByTime) {
  const SeparateCoefficients k = stageCoefficients();
  using enum SwitchingControl;
  struct Case {
    std::string what;
    int stage;
    SwitchingControl control;
    double t, W1;
    int nextStage;
    double R, T;
    bool switched;
  };
  // R and T in a row are those of the stage being left, not of nextStage: at W1 = 0.4 stage 1
  // gives way to 2 but still returns 0.7 and 0.001. By time, the limits are sums from the start:
  // stage 4 ends at 1.0 + 0.5 + 0.25 + 2.0 = 3.75.
  const std::vector<Case> cases = {
      {"1 below W1", 1, BySpeed, 9.0, 0.39, 1, 0.7, 0.001, false},
      {"1 at W1", 1, BySpeed, 0.0, 0.4, 2, 0.7, 0.001, true},
      {"1 before t1", 1, ByTime, 0.999, 5.0, 1, 0.7, 0.001, false},
      {"1 at t1", 1, ByTime, 1.0, 0.0, 2, 0.7, 0.001, true},
      {"2 below W2", 2, BySpeed, 0.0, 0.59, 2, 0.4, 0.002, false},
      {"2 at W2", 2, BySpeed, 0.0, 0.6, 3, 0.4, 0.002, true},
      {"2 before t1 + t2", 2, ByTime, 1.49, 0.0, 2, 0.4, 0.002, false},
      {"2 at t1 + t2", 2, ByTime, 1.5, 0.0, 3, 0.4, 0.002, true},
      {"3 below W3", 3, BySpeed, 0.0, 0.79, 3, 0.2, 0.004, false},
      {"3 at t1 + t2 + t3", 3, ByTime, 1.75, 0.0, 4, 0.2, 0.004, true},
      {"4 below Wоп", 4, BySpeed, 0.0, 0.94, 4, 0.1, 0.008, false},
      {"4 at Wоп", 4, BySpeed, 0.0, 0.95, 5, 0.1, 0.008, true},
      {"4 before tоп", 4, ByTime, 3.74, 0.0, 4, 0.1, 0.008, false},
      {"4 at tоп", 4, ByTime, 3.75, 0.0, 5, 0.1, 0.008, true},
      {"5 keeps R and T", 5, BySpeed, 0.0, 0.0, 5, 0.123, 0.456, false},
      {"6 braking", 6, BySpeed, 0.0, 2.0, 6, 3.0, 0.0003, false},
      {"at once ends stage 1", 1, AtOnce, 0.0, 0.0, 2, 0.7, 0.001, true},
      {"at once ends stage 4", 4, AtOnce, 0.0, 0.0, 5, 0.1, 0.008, true},
  };
  for (const Case& c : cases) {
    // 0.123 and 0.456 stand for the R and T in force before the call. Stage 5 must hand them back,
    // while the other stages must replace them with their own.
    StageSetting s = decideStage(k, c.stage, c.control, c.t, c.W1, 0.123, 0.456, false);
    EXPECT_EQ(s.stage, c.nextStage) << c.what;
    EXPECT_EQ(s.R, c.R) << c.what;
    EXPECT_EQ(s.T, c.T) << c.what;
    EXPECT_EQ(s.switched, c.switched) << c.what;
    // Both flags follow the stage passed in, not the one returned, so the rows going from 4 to 5
    // still expect no weakening.
    EXPECT_EQ(s.holdFlux, c.stage == 1) << c.what;
    EXPECT_EQ(s.fieldWeakening, c.stage == 5) << c.what;
  }
}

TEST(DecideStage, StageWithTheNaturalResistanceIsPassedOverWithoutASwitch) {
  SeparateCoefficients k = stageCoefficients();
  k.R2 = k.Rd;
  // The speed 0.5 is below W2 = 0.6, so an ordinary stage 2 would stay. Equal resistances lead
  // straight to stage 4, without trying stage 3, and with the R and T of stage 4.
  StageSetting s = decideStage(k, 2, SwitchingControl::BySpeed, 0.0, 0.5, 0, 0, false);
  EXPECT_EQ(s.stage, 4);
  EXPECT_EQ(s.R, k.Rd);
  EXPECT_EQ(s.T, k.Tya);
  EXPECT_FALSE(s.switched);
  // Stage 4 is treated in the same call and may itself switch.
  s = decideStage(k, 2, SwitchingControl::BySpeed, 0.0, 0.96, 0, 0, false);
  EXPECT_EQ(s.stage, 5);
  EXPECT_TRUE(s.switched);

  k = stageCoefficients();
  k.R3 = k.Rd;
  // 1.75 is just when stage 3 would end by time; the move to 4 must come from the equal
  // resistances, hence no reported switch.
  s = decideStage(k, 3, SwitchingControl::ByTime, 1.75, 0.0, 0, 0, false);
  EXPECT_EQ(s.stage, 4);
  EXPECT_FALSE(s.switched);
  // The time on stage 4 is counted after t1 + t2 + t3 whatever was passed over.
  s = decideStage(k, 3, SwitchingControl::ByTime, 3.7499, 0.0, 0, 0, false);
  EXPECT_EQ(s.stage, 4);
  s = decideStage(k, 3, SwitchingControl::ByTime, 3.75, 0.0, 0, 0, false);
  EXPECT_EQ(s.stage, 5);
  EXPECT_TRUE(s.switched);
}

TEST(AdvanceStage, StageOneHoldsTheFluxAtOne) {
  SeparateDriveRig rig;
  rig.prepare();
  // A flux away from 1 makes sure that the 1.0 below is set by the stage and not left over from
  // the start.
  rig.y[ix::F] = 0.6;
  rig.advance();
  EXPECT_EQ(rig.y[ix::F], 1.0);
  EXPECT_EQ(rig.model.R, rig.model.k.R1);
  EXPECT_EQ(rig.model.T, rig.model.k.T1);
}

// With every time 0: a switch before each of four consecutive steps, each paused
// before the step and each step still on the old stage's resistance; the field
// is weakened from the fifth step.
TEST(AdvanceStage, ZeroTimesSwitchBeforeFourStepsAndWeakenFromTheFifth) {
  SeparateDriveRig rig;
  rig.parameters.switchingControl = SwitchingControl::ByTime;
  for (int n : {stageTime(1), stageTime(2), stageTime(3), weakeningTime}) rig.entry(n) = 0.0;
  // A field current below the rated one gives the flux somewhere to fall once weakening begins.
  rig.entry(weakenedFieldCurrent) = 0.8;
  rig.prepare();
  const SeparateCoefficients& k = rig.model.k;

  struct Pass {
    int pausesAfter, stageAfter;
    double R;
    bool weakening;
  };
  const std::vector<Pass> passes = {
      {1, 2, k.R1, false}, {2, 3, k.R2, false}, {3, 4, k.R3, false},
      {4, 5, k.Rd, false}, {4, 5, k.Rd, true},  {4, 5, k.Rd, true},
  };
  for (std::size_t n = 0; n < passes.size(); ++n) {
    const Pass& p = passes[n];
    const double tBefore = rig.t;
    // Time never becomes negative here, so -1 marks a pass in which the hook did not run.
    double tAtPause = -1.0;
    rig.stages.also = [&] { tAtPause = rig.t; };
    advanceStage(rig.model, rig.inputs, rig.parameters.switchingControl, rig.t, rig.y, rig.stages);
    EXPECT_EQ(rig.stages.switches, p.pausesAfter) << "pass " << n + 1;
    // True for the first four passes, each adding one pause. From the fifth on the count stays at
    // 4 and there is no pause time to compare.
    if (p.pausesAfter == static_cast<int>(n) + 1) {
      EXPECT_EQ(tAtPause, tBefore) << "pass " << n + 1 << ": paused before the step";
    }
    EXPECT_EQ(rig.inputs.stage, p.stageAfter) << "pass " << n + 1;
    EXPECT_EQ(rig.model.R, p.R) << "pass " << n + 1;
    EXPECT_EQ(rig.model.fieldWeakening, p.weakening) << "pass " << n + 1;
    // Taken after advanceStage, so the comparison below shows the effect of the step alone.
    const double F = rig.y[ix::F];
    integrateStep(rig.model, rig.inputs, rig.t, rig.y);
    if (p.weakening)
      EXPECT_LT(rig.y[ix::F], F) << "pass " << n + 1;
    else
      EXPECT_EQ(rig.y[ix::F], 1.0) << "pass " << n + 1;
  }
}

TEST(AdvanceStage, ZeroFirstSwitchingSpeedSwitchesAtOnceButStepsOnR1) {
  SeparateDriveRig rig;
  // The limit counts as reached when the speed equals it, so a drive at rest already meets 0.
  rig.entry(switchSpeed(1)) = 0.0;
  rig.prepare();
  rig.advance();
  EXPECT_EQ(rig.stages.switches, 1);
  EXPECT_EQ(rig.inputs.stage, 2);
  EXPECT_EQ(rig.model.R, rig.model.k.R1);
}

TEST(AdvanceStage, SecondResistanceEqualToNaturalPassesToStageFourWithoutAReport) {
  SeparateDriveRig rig;
  rig.entry(startResistance(2)) = rig.entry(naturalResistance);
  rig.prepare();
  int passes = 0;
  // The bound keeps a start that never leaves stage 1 from looping for ever; the assertion after
  // the loop then reports it.
  while (rig.inputs.stage == 1 && passes < 5000) {
    rig.pass();
    ++passes;
  }
  ASSERT_EQ(rig.inputs.stage, 2);
  EXPECT_EQ(rig.stages.switches, 1);
  EXPECT_GE(rig.y[ix::W1], rig.model.k.W1);

  rig.advance();
  EXPECT_EQ(rig.inputs.stage, 4);
  EXPECT_EQ(rig.stages.switches, 1);
  EXPECT_EQ(rig.model.R, rig.model.k.Rd);
  EXPECT_EQ(rig.model.T, rig.model.k.Tya);
  // The step runs on Rд: it adds to Iквt but nothing to IквR.
  const RunFigures before = rig.figures;
  // The figures are summed from the state and auxiliary values the step has just produced, so the
  // step goes first.
  integrateStep(rig.model, rig.inputs, rig.t, rig.y);
  accumulateFigures(rig.model, rig.inputs, rig.y, rig.figures);
  EXPECT_EQ(rig.figures.addedResistanceCurrentSquaredTime, before.addedResistanceCurrentSquaredTime);
  EXPECT_GT(rig.figures.currentSquaredTime, before.currentSquaredTime);
}

// The example set by speed: three reported switches, each at or above its speed;
// Wоп lies above the no-load speed, so the start stays on the natural characteristic.
TEST(AdvanceStage, ExampleStartBySpeedNeverReachesFieldWeakening) {
  SeparateDriveRig rig;
  rig.prepare();
  std::vector<double> switchSpeeds;
  for (int n = 0; n < 4000; ++n) {
    rig.stages.also = [&] { switchSpeeds.push_back(rig.y[ix::W1]); };
    advanceStage(rig.model, rig.inputs, SwitchingControl::BySpeed, rig.t, rig.y, rig.stages);
    integrateStep(rig.model, rig.inputs, rig.t, rig.y);
  }
  EXPECT_EQ(rig.inputs.stage, 4);
  EXPECT_FALSE(rig.model.fieldWeakening);
  ASSERT_EQ(switchSpeeds.size(), 3u);
  const double W[] = {rig.model.k.W1, rig.model.k.W2, rig.model.k.W3};
  for (std::size_t n = 0; n < 3; ++n) {
    EXPECT_GE(switchSpeeds[n], W[n]) << "switch " << n + 1;
    // The speed is tested once per step, so it may pass the limit by what one step adds, here less
    // than 0.01.
    EXPECT_LT(switchSpeeds[n], W[n] + 0.01) << "switch " << n + 1;
  }
  // Steady state on the natural characteristic: ω = 1 − Mс·Rд at full field.
  EXPECT_NEAR(rig.y[ix::W2], 1.0 - rig.model.k.Mc * rig.model.k.Rd, 1e-6);
  EXPECT_NEAR(rig.y[ix::I], rig.model.k.Mc, 1e-6);
  EXPECT_EQ(rig.y[ix::F], 1.0);
}

}  // namespace
}  // namespace edrive
