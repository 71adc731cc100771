/*
 * Exercises prepareRun, which decides before a calculation whether a stopped run continues,
 * restarts or goes back to the menu. Each test builds a program with a script of key presses, puts
 * a state into it, calls prepareRun through the rig and then reads the simulation state, the
 * inputs and the screen cells. The script is part of the expectation: when it runs out while a
 * window still waits, the call yields no value and the window stays readable. A second call on the
 * same program goes on with the keys left.
 */
#include "run_screens/prepare_run.h"

#include <gtest/gtest.h>

#include <optional>

#include "interactive/error_trap.h"
#include "support/fake_drive_model.h"
#include "results/screen_cells.h"
#include "series/model/series_entries.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::FakeProgram;
using testing::iI;
using testing::iW1;
using testing::iW2;

// A calculation stopped at t on an axis of Tпп, with N columns of W2 = column number.
void stoppedRun(FakeProgram& f, double t, double Tpp, int N) {
  SimulationState& s = f.state();
  s.t = t;
  s.bases.Tpp = Tpp;
  // Kt is columns per second, 500 over the axis length: 25 for 20 s, 12.5 for 40 s.
  s.bases.Kt = 500.0 / Tpp;
  s.N = N;
  // Each quantity has its own multiple of j, so a moved column shows both where it came from and
  // whether its quantities were mixed up.
  for (int j = 1; j <= N; ++j) s.samples.write(j, ResultPoint{double(j), 2.0 * j, 3.0 * j});
  s.y[iI] = 0.7;
  s.y[iW1] = 0.9;
  s.y[iW2] = 0.8;
  s.figures = RunFigures{10, 20, 0.5, 30, 40};
}

// Empty unless prepareRun returns normally: the assignment is skipped when the script ends inside
// the call.
std::optional<RunPreparation> prepare(FakeProgram& f) {
  std::optional<RunPreparation> result;
  f.rig.run([&] { result = prepareRun(f.program); });
  return result;
}

TEST(PrepareRun, FirstRunAsksNothingAndStartsAtRestOnStageOne) {
  FakeProgram f("");
  // Stage, flag and stop are preset to the opposite of what is expected, so the checks below fail
  // if the call leaves them alone.
  f.program.core.inputs.stage = 5;
  f.program.core.parameters.initialStateEntered = true;
  f.state().zeroSpeedStopArmed = false;
  EXPECT_EQ(prepare(f), RunPreparation::run);
  EXPECT_EQ(f.program.core.inputs.stage, 1);
  EXPECT_EQ(f.state().N, 0);
  EXPECT_TRUE(f.state().zeroSpeedStopArmed);
  EXPECT_FALSE(f.program.core.parameters.initialStateEntered);
  EXPECT_EQ(f.state().bases.Tpp, 20.0);
  EXPECT_EQ(cellsAt(f.rig, 12, 30, 21), std::string(21, ' '));  // no window
}

TEST(PrepareRun, AMovingDriveKeepsItsStage) {
  FakeProgram f("");
  f.program.core.inputs.stage = 5;
  // The nonzero speed is what separates this case from the first run, where the stage drops from 5
  // to 1.
  f.state().y[iW1] = 0.3;
  prepare(f);
  EXPECT_EQ(f.program.core.inputs.stage, 5);
}

TEST(PrepareRun, TheWindowOffersContinueAndRestart) {
  FakeProgram f("");  // the script ends in the list
  stoppedRun(f, 3.0, 20.0, 76);
  // With no key to answer it, the list is still on screen when the rig returns.
  EXPECT_FALSE(prepare(f).has_value());
  EXPECT_EQ(cellsAt(f.rig, 12, 30, 21), "  Расчет продолжить  ");
  EXPECT_EQ(cellsAt(f.rig, 13, 30, 21), "Расчет начать сначала");
  EXPECT_EQ(f.rig.screen.cell(11, 28).colour, 4);
}

TEST(PrepareRun, ContinuingOnTheSameAxisChangesNothing) {
  FakeProgram f("Enter");
  stoppedRun(f, 3.0, 20.0, 76);
  EXPECT_EQ(prepare(f), RunPreparation::run);
  const SimulationState& s = f.state();
  EXPECT_EQ(s.t, 3.0);
  EXPECT_EQ(s.N, 76);
  EXPECT_EQ(s.samples.column(76).W2, 76.0);
  EXPECT_EQ(s.y[iW2], 0.8);
  EXPECT_EQ(s.figures.mechanicalEnergy, 10.0);
}

TEST(PrepareRun, ALongerAxisSqueezesTheStoredSamples) {
  struct Case {
    int N;
    int newN;
  };
  // The new counts are N/2 with halves going to the even number: 37.5 and 38.5 both give 38, and
  // 0.5 gives 0. 530 is the full table.
  for (const Case c : {Case{76, 38}, Case{75, 38}, Case{77, 38}, Case{1, 0}, Case{530, 265}}) {
    FakeProgram f("Enter");
    stoppedRun(f, 3.0, 20.0, c.N);
    f.program.core.parameters.entry[seriesEntry::transientTime] = 40.0;
    ASSERT_EQ(prepare(f), RunPreparation::run) << "N " << c.N;
    const SimulationState& s = f.state();
    EXPECT_EQ(s.N, c.newN) << "N " << c.N;
    EXPECT_EQ(s.rescale, 0.5);
    EXPECT_EQ(s.samples.column(1).W2, 1.0) << "N " << c.N;
    // Column k of the new axis holds the rightmost old column that falls on it.
    const int lastTarget = c.N / 2 + 1;
    for (int k = 2; k <= lastTarget; ++k) {
      // Old column j lands on j / 2 + 1 in whole numbers, so 2k - 2 and 2k - 1 share column k and
      // the later one wins. For N = 76, column 39 would want 77, hence the limit to N.
      const int source = std::min(2 * k - 1, c.N);
      ASSERT_EQ(s.samples.column(k).W2, double(source)) << "N " << c.N << " column " << k;
      ASSERT_EQ(s.samples.column(k).I, 3.0 * source) << "N " << c.N << " column " << k;
    }
    // Whatever lies beyond the last target must be emptied, or old samples would remain to the
    // right of the squeezed curve.
    for (int j = lastTarget + 1; j <= c.N; ++j)
      ASSERT_EQ(s.samples.column(j).M, 0.0) << "N " << c.N << " column " << j;
    EXPECT_EQ(s.t, 3.0);
    EXPECT_EQ(s.bases.Kt, 12.5);
  }
}

TEST(PrepareRun, AShorterAxisWhileContinuingGoesBackSilently) {
  FakeProgram f("Enter");
  stoppedRun(f, 3.0, 20.0, 76);
  f.program.core.parameters.entry[seriesEntry::transientTime] = 10.0;
  // Disarmed beforehand so that a refused continuation that re-armed the stop would be noticed.
  f.state().zeroSpeedStopArmed = false;
  EXPECT_EQ(prepare(f), RunPreparation::backToMenu);
  const SimulationState& s = f.state();
  EXPECT_EQ(s.N, 76);
  EXPECT_EQ(s.bases.Tpp, 20.0);
  EXPECT_FALSE(s.zeroSpeedStopArmed);
  EXPECT_FALSE(s.preparationRefused);
  // The same with "Расчет начать сначала" works.
  FakeProgram g("Down Enter");
  stoppedRun(g, 3.0, 20.0, 76);
  g.program.core.parameters.entry[seriesEntry::transientTime] = 10.0;
  EXPECT_EQ(prepare(g), RunPreparation::run);
  EXPECT_EQ(g.state().bases.Tpp, 10.0);
}

TEST(PrepareRun, EscGoesBackWithoutTouchingTheSamples) {
  // Esc after lengthening the axis, then continuing: the curve is squeezed once.
  FakeProgram f("Esc Enter");
  stoppedRun(f, 3.0, 20.0, 76);
  f.program.core.parameters.entry[seriesEntry::transientTime] = 40.0;
  EXPECT_EQ(prepare(f), RunPreparation::backToMenu);
  EXPECT_EQ(f.state().N, 76);
  EXPECT_EQ(f.state().samples.column(76).W2, 76.0);
  // The old length must survive Esc, because the next call compares against it to find the factor
  // 20 / 40. Squeezing on both calls would leave N at 19 instead of 38.
  EXPECT_EQ(f.state().bases.Tpp, 20.0);
  EXPECT_EQ(prepare(f), RunPreparation::run);
  EXPECT_EQ(f.state().N, 38);
  EXPECT_EQ(f.state().samples.column(39).W2, 76.0);  // column 76 moved to 39 once
  EXPECT_EQ(f.state().samples.column(40).W2, 0.0);
}

TEST(PrepareRun, ContinuingARunPastTheEndOfItsAxisStartsANewAxisWithTheSameState) {
  for (const char* keys : {"Enter", "Esc"}) {
    FakeProgram f(keys);
    // The run loop ends at 1.05 times the axis, 21 s here, so 21.002 is a finished axis.
    stoppedRun(f, 21.002, 20.0, 526);
    const auto result = prepare(f);
    const SimulationState& s = f.state();
    // Time and samples are cleared whichever key is pressed, while the state and the figures carry
    // over; the count is checked only after Enter.
    EXPECT_EQ(s.t, 0.0) << keys;
    EXPECT_EQ(s.samples.column(1).W2, 0.0) << keys;
    EXPECT_EQ(s.samples.column(526).W2, 0.0) << keys;
    EXPECT_EQ(s.y[iW2], 0.8) << keys;
    EXPECT_EQ(s.figures.mechanicalEnergy, 10.0) << keys;
    if (std::string(keys) == "Enter") {
      EXPECT_EQ(result, RunPreparation::run);
      EXPECT_EQ(s.N, 0);
    } else {
      EXPECT_EQ(result, RunPreparation::backToMenu);
    }
  }
}

TEST(PrepareRun, RestartClearsTheRunAndKeepsEnteredInitialConditionsOnce) {
  FakeProgram f("Down Enter");
  stoppedRun(f, 3.0, 20.0, 76);
  // The flag protects the state for one restart and is used up by it, as the check further down
  // shows.
  f.program.core.parameters.initialStateEntered = true;
  EXPECT_EQ(prepare(f), RunPreparation::run);
  SimulationState& s = f.state();
  EXPECT_EQ(s.t, 0.0);
  EXPECT_EQ(s.N, 0);
  EXPECT_EQ(s.samples.column(1).W2, 0.0);
  EXPECT_EQ(s.y[iW2], 0.8);  // entered, so kept
  EXPECT_EQ(s.figures.mechanicalEnergy, 0.0);
  EXPECT_EQ(s.figures.electricalEnergy, 0.0);
  EXPECT_EQ(s.figures.currentSquaredTime, 0.0);
  EXPECT_EQ(s.figures.addedResistanceCurrentSquaredTime, 0.0);
  EXPECT_FALSE(f.program.core.parameters.initialStateEntered);
  EXPECT_EQ(f.model().restarts, 1);

  // A second restart without new initial conditions zeroes the state.
  FakeProgram g("Down Enter");
  stoppedRun(g, 3.0, 20.0, 76);
  // This program never sets the flag, so the 0.8 and 0.7 from stoppedRun are wiped.
  EXPECT_EQ(prepare(g), RunPreparation::run);
  EXPECT_EQ(g.state().y[iW2], 0.0);
  EXPECT_EQ(g.state().y[iI], 0.0);
  EXPECT_EQ(g.program.core.inputs.stage, 1);
}

TEST(PrepareRun, TheProgramsChecksSendTheUserBack) {
  FakeProgram f("x");
  f.model().refusal = Preparation::notAllParameters;
  bool sentBack = false;
  f.rig.run([&] {
    // Caught inside the rig's callback, where the target screen can still be read; sentBack stays
    // false if prepareRun returns normally or the script runs out first.
    try {
      prepareRun(f.program);
    } catch (const ReturnToParameters& r) {
      sentBack = r.screen == ReturnToParameters::Screen::menu;
    }
  });
  EXPECT_TRUE(sentBack);
  EXPECT_EQ(cellsAt(f.rig, 12, 29, 24), "Введены не все параметры");
}

}  // namespace
}  // namespace edrive
