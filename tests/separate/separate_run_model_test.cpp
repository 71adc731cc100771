// kasin-98's model plugged into the shared run preparation and run loop, on the
// headless rig: what a user gets from Esc in the menu with the example set.

#include "separate/separate_run_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/calculation.h"
#include "params/parameter_set.h"
#include "separate/separate_profile.h"
#include "shell/drive_program.h"
#include "shell/error_trap.h"
#include "platform/headless/headless_rig.h"

namespace edrive {
namespace {

using namespace separateEntry;
namespace ix = separateIndex;

struct SeparateProgram {
  explicit SeparateProgram(std::string_view script)
      : rig(script),
        calculation(std::make_shared<Calculation>(std::make_unique<SeparateRunModel>())),
        program(rig.platform, separateProfile(), hooks()) {
    initialiseDriveParameters(program.parameters, program.model, program.run, separateProfile());
    loadExampleSet(program.parameters, program.model, program.staticTorqueLine, separateProfile());
    rig.platform.text.setMode(ScreenMode::Graphics);
  }
  ProgramHooks hooks() {
    ProgramHooks h;
    attachCalculation(h, calculation);
    return h;
  }
  SeparateRunModel& model() { return static_cast<SeparateRunModel&>(*calculation->model); }
  SimulationState& state() { return program.simulation; }
  double& entry(int n) { return program.parameters.entry[static_cast<std::size_t>(n)]; }

  // Esc in the menu: the preparation, then the run and its result view.
  bool calculate() {
    return rig.run([&] {
      if (program.hooks.prepareRun(program) == RunPreparation::run) program.hooks.runTransient(program);
    });
  }

  HeadlessRig rig;
  std::shared_ptr<Calculation> calculation;
  DriveProgram program;
};

TEST(SeparateRunModel, PreparationTakesTheWorkingBasesAndThePerUnitConstants) {
  SeparateProgram p("");
  p.model().prepare(p.program);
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

TEST(SeparateRunModel, RefusedParametersShowTheWindowAndKeepTheConstants) {
  SeparateProgram p("Enter");
  p.model().prepare(p.program);
  const SeparateCoefficients before = p.model().motor.k;
  p.entry(integrationStep) = 0.0;
  p.entry(transientTime) = 20.0;
  bool refused = false;
  p.rig.run([&] {
    try {
      p.model().prepare(p.program);
    } catch (const ReturnToParameters&) {
      refused = true;
    }
  });
  EXPECT_TRUE(refused);
  EXPECT_EQ(p.model().motor.k.h, before.h);
  EXPECT_EQ(p.model().motor.k.k, before.k);
  EXPECT_EQ(p.state().bases.Tpp, 20.0) << "the working copy is taken before the checks";
}

// The example start by speed: three pauses, each left with a key, then the axis
// runs to its end on the natural characteristic.
TEST(SeparateRunModel, ExampleStartRunsToTheEndOfItsAxisThroughThreePauses) {
  SeparateProgram p("Space Space Space");
  EXPECT_FALSE(p.calculate());  // ends waiting in the result view
  const SimulationState& s = p.state();
  EXPECT_GE(s.t, 10.5);
  EXPECT_LT(s.t, 10.5 + 0.001 + 1e-9);
  EXPECT_EQ(p.program.model.stage, 4);
  EXPECT_EQ(s.N, 526);
  EXPECT_NEAR(s.y[ix::W2], 1.0 - p.model().motor.k.Mc * p.model().motor.k.Rd, 1e-9);
  EXPECT_EQ(s.y[ix::F], 1.0);
  EXPECT_EQ(s.samples.column(s.N).W2, s.y[ix::W2]);
  EXPECT_EQ(s.samples.column(s.N).M, p.model().motor.aux.M);
  EXPECT_GT(s.figures.IkvR, 0.0);
  EXPECT_LT(s.figures.IkvR, s.figures.Ikvt);
}

// A restart zeroes the state and returns to stage 1 with full field, whatever the
// last calculation reached.
TEST(SeparateRunModel, RestartStartsAgainFromRestOnStageOne) {
  SeparateProgram p("Space Space Space");
  p.calculate();
  p.model().motor.fieldWeakening = true;
  p.program.model.stage = 5;
  p.model().restart(p.program);
  EXPECT_EQ(p.program.model.stage, 1);
  EXPECT_FALSE(p.model().motor.fieldWeakening);
  EXPECT_EQ(p.state().y, (std::array<double, maxStateVariables>{}));
  EXPECT_EQ(p.state().t, 0.0);
}

// Braking prepared at rest stays a braking (no start at W1 = 0): no flux, no
// torque, and the zero-speed stop ends the run after its first step.
TEST(SeparateRunModel, BrakingFromRestEndsAfterTheFirstStep) {
  SeparateProgram p("");
  p.program.model.stage = 6;
  p.program.model.brakingMode = 1;
  p.program.model.supplyVoltage = 0.0;
  EXPECT_FALSE(p.calculate());
  EXPECT_EQ(p.program.model.stage, 6);
  EXPECT_EQ(p.state().t, 0.001);
  EXPECT_EQ(p.state().N, 1);
}


// A continue onto a longer axis squeezes the samples once, even when the checks
// refuse the first attempt: the refused preparation has already taken the longer
// transient time as the working one.
TEST(SeparateRunModel, RefusedContinueOntoALongerAxisSqueezesTheSamplesOnlyOnce) {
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
      p.program.hooks.prepareRun(p.program);
    } catch (const ReturnToParameters&) {
      refused = true;
    }
  });
  ASSERT_TRUE(refused);
  const int N = s.N;
  EXPECT_EQ(N, 26);

  p.entry(integrationStep) = 0.001;
  RunPreparation outcome = RunPreparation::backToMenu;
  p.rig.run([&] { outcome = p.program.hooks.prepareRun(p.program); });
  EXPECT_EQ(outcome, RunPreparation::run);
  EXPECT_EQ(s.N, N);
  EXPECT_EQ(s.bases.Kt, 25.0);
}

}  // namespace
}  // namespace edrive
