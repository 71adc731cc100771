// kasin-98's drive model in the shared run preparation and run loop, on the
// headless rig: what a user gets from Esc in the menu with the example set.

#include "separate/model/separate_drive_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "run_screens/prepare_run.h"
#include "support/program_rig.h"
#include "program/parameter_set.h"
#include "separate/model/separate_entries.h"
#include "separate/screens/separate_profile.h"
#include "separate/model/separate_drive_profile.h"
#include "interactive/drive_program.h"
#include "interactive/error_trap.h"
#include "support/headless_rig.h"

namespace edrive {
namespace {

using namespace separateEntry;
namespace ix = separateIndex;

struct SeparateProgram : testing::ProgramRig {
  explicit SeparateProgram(std::string_view script) : ProgramRig(separateProfile(), script) {
    loadExampleSet(program.core.parameters, program.core.inputs, program.core.staticTorqueLine, separateDriveProfile());
    rig.platform.text.setMode(ScreenMode::Graphics);
  }
  SeparateDriveModel& model() { return static_cast<SeparateDriveModel&>(*program.core.model); }
  SimulationState& state() { return program.core.simulation; }
  double& entry(int n) { return program.core.parameters.entry[static_cast<std::size_t>(n)]; }
};

TEST(SeparateDriveModel, PreparationTakesTheWorkingBasesAndThePerUnitConstants) {
  SeparateProgram p("");
  p.rig.run([&] { EXPECT_EQ(prepareRun(p.program), RunPreparation::run); });
  const RunBases& b = p.state().bases;
  EXPECT_EQ(b.ratedCurrent, 14.0);
  EXPECT_EQ(b.ratedTorque, 20.86);
  EXPECT_EQ(b.speedBase, 147.65);
  EXPECT_EQ(b.Tc, 0.0);
  EXPECT_EQ(b.Tro, 0.18);
  EXPECT_EQ(b.h, 0.001);
  EXPECT_EQ(b.Tpp, 10.0);
  EXPECT_EQ(b.Kt, 50.0);
  EXPECT_EQ(p.model().motor.k.R1, 10.6 / (220.0 / 14.0));
}

TEST(SeparateDriveModel, RefusedParametersShowTheWindowAndKeepTheConstants) {
  SeparateProgram p("Enter");
  p.model().prepare();
  const SeparateCoefficients before = p.model().motor.k;
  p.entry(integrationStep) = 0.0;
  p.entry(transientTime) = 20.0;
  bool refused = false;
  p.rig.run([&] {
    try {
      prepareRun(p.program);
    } catch (const ReturnToParameters&) {
      refused = true;
    }
  });
  EXPECT_TRUE(refused);
  EXPECT_NE(p.rig.row(12).find("Введены не все параметры"), std::string::npos);
  EXPECT_EQ(p.model().prepare(), Preparation::notAllParameters);
  EXPECT_EQ(p.model().motor.k.h, before.h);
  EXPECT_EQ(p.model().motor.k.k, before.k);
  EXPECT_EQ(p.state().bases.Tpp, 20.0) << "the working copy is taken before the checks";
}

// The example start by speed: three pauses, each left with a key, then the axis
// runs to its end on the natural characteristic.
TEST(SeparateDriveModel, ExampleStartRunsToTheEndOfItsAxisThroughThreePauses) {
  SeparateProgram p("Space Space Space");
  EXPECT_FALSE(p.calculate());  // ends waiting in the result view
  const SimulationState& s = p.state();
  EXPECT_GE(s.t, 10.5);
  EXPECT_LT(s.t, 10.5 + 0.001 + 1e-9);
  EXPECT_EQ(p.program.core.inputs.stage, 4);
  EXPECT_EQ(s.N, 526);
  EXPECT_NEAR(s.y[ix::W2], 1.0 - p.model().motor.k.Mc * p.model().motor.k.Rd, 1e-9);
  EXPECT_EQ(s.y[ix::F], 1.0);
  EXPECT_EQ(s.samples.column(s.N).W2, s.y[ix::W2]);
  EXPECT_EQ(s.samples.column(s.N).M, p.model().motor.aux.M);
  EXPECT_GT(s.figures.addedResistanceCurrentSquaredTime, 0.0);
  EXPECT_LT(s.figures.addedResistanceCurrentSquaredTime, s.figures.currentSquaredTime);
}

// A restart zeroes the state and returns to stage 1 with full field, whatever the
// last calculation reached.
TEST(SeparateDriveModel, RestartStartsAgainFromRestOnStageOne) {
  SeparateProgram p("Space Space Space");
  p.calculate();
  p.model().motor.fieldWeakening = true;
  p.program.core.inputs.stage = 5;
  p.model().restart();
  EXPECT_EQ(p.program.core.inputs.stage, 1);
  EXPECT_FALSE(p.model().motor.fieldWeakening);
  EXPECT_EQ(p.state().y, (std::array<double, maxStateVariables>{}));
  EXPECT_EQ(p.state().t, 0.0);
}

// Braking prepared at rest stays a braking (no start at W1 = 0): no flux, no
// torque, and the zero-speed stop ends the run after its first step.
TEST(SeparateDriveModel, BrakingFromRestEndsAfterTheFirstStep) {
  SeparateProgram p("");
  p.program.core.inputs.stage = 6;
  p.program.core.inputs.brakingMode = BrakingMode::Braking;
  p.program.core.inputs.supplyVoltage = 0.0;
  EXPECT_FALSE(p.calculate());
  EXPECT_EQ(p.program.core.inputs.stage, 6);
  EXPECT_EQ(p.state().t, 0.001);
  EXPECT_EQ(p.state().N, 1);
}

// A continue onto a longer axis squeezes the samples once, even when the checks
// refuse the first attempt: the refused preparation has already taken the longer
// transient time as the working one.
TEST(SeparateDriveModel, RefusedContinueOntoALongerAxisSqueezesTheSamplesOnlyOnce) {
  SeparateProgram p("Enter Enter Enter");  // continue; the refusal's key; continue
  SimulationState& s = p.state();
  s.bases.Tpp = 10.0;
  s.t = 1.0;
  s.N = 51;
  for (int j = 1; j <= 51; ++j) s.samples.write(j, ResultPoint{0.01 * j, 0.0, 0.0});
  p.entry(transientTime) = 20.0;
  p.entry(integrationStep) = 0.0;
  bool refused = false;
  p.rig.run([&] {
    try {
      prepareRun(p.program);
    } catch (const ReturnToParameters&) {
      refused = true;
    }
  });
  ASSERT_TRUE(refused);
  const int N = s.N;
  EXPECT_EQ(N, 26);

  p.entry(integrationStep) = 0.001;
  RunPreparation outcome = RunPreparation::backToMenu;
  p.rig.run([&] { outcome = prepareRun(p.program); });
  EXPECT_EQ(outcome, RunPreparation::run);
  EXPECT_EQ(s.N, N);
  EXPECT_EQ(s.bases.Kt, 25.0);
}

}  // namespace
}  // namespace edrive
