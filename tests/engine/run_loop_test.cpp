#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/fake_drive_model.h"
#include "results/screen_cells.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::FakeProgram;
using testing::iL;
using testing::iW1;
using testing::iW2;
using testing::trimmedRow;

const std::string resultKeys = "F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры";

bool inResultView(const FakeProgram& f) { return cellsAt(f.rig, 30, 4, 73) == resultKeys; }

TEST(RunLoop, TheExampleAxisEndsPastTwentyOneSecondsWith526Columns) {
  FakeProgram f("");
  EXPECT_FALSE(f.calculate());  // ends waiting in the result view
  EXPECT_TRUE(inResultView(f));
  const SimulationState& s = f.state();
  EXPECT_GE(s.t, 21.0);
  EXPECT_LT(s.t, 21.0 + 0.002 + 1e-9);
  EXPECT_EQ(s.N, 526);
  EXPECT_EQ(f.model().passes, static_cast<int>(std::lround(s.t / 0.002)));
  // Every column keeps the last step of its time: column 1 the step at t = 0.038.
  EXPECT_NEAR(s.samples.column(1).W2, 0.0038, 1e-12);
  EXPECT_NEAR(s.samples.column(526).W2, s.t / 10.0, 1e-12);
  EXPECT_EQ(s.samples.column(527).W2, 0.0);
  EXPECT_NEAR(s.W2range.max, s.t / 10.0, 1e-12);
  EXPECT_EQ(s.W2range.min, 0.0);
  EXPECT_EQ(s.figures.mechanicalEnergy, f.model().passes);
}

TEST(RunLoop, TimeGrowsByRepeatedAdditionOfTheStep) {
  FakeProgram f("", 0.5, 0.1);
  f.calculate();
  double t = 0.0;
  while (t < 1.05 * 0.5) t += 0.1;
  EXPECT_EQ(f.state().t, t);
}

TEST(RunLoop, AStepWiderThanAColumnFillsEveryCrossedColumnAndStopsAt530) {
  // Tпп = 1 s, h = 0.09 s: 45 columns a step. Step 11 (t just under 0.99 by repeated
  // addition) ends in column 495; step 12 (t = 1.08) would reach column 541, so it
  // fills 496..530 and the run ends.
  FakeProgram f("", 1.0, 0.09);
  f.model().dynamics = [](SimulationState& s, double) { s.y[iW2] = s.t; };
  f.calculate();
  const SimulationState& s = f.state();
  EXPECT_EQ(f.model().passes, 12);
  for (int j = 1; j <= 530; ++j) ASSERT_GT(s.samples.column(j).W2, 0.0) << "column " << j;
  for (int j = 531; j <= 535; ++j) EXPECT_EQ(s.samples.column(j).W2, 0.0) << "column " << j;
  EXPECT_EQ(s.N, 495);
  // A column crossed without a step of its own holds the step beyond it.
  EXPECT_DOUBLE_EQ(s.samples.column(2).W2, 0.09);
  EXPECT_DOUBLE_EQ(s.samples.column(46).W2, 0.09);
  EXPECT_DOUBLE_EQ(s.samples.column(47).W2, 0.18);
  EXPECT_NEAR(s.samples.column(530).W2, 1.08, 1e-12);
  // The step that ended the run by the rule is not among the extremes.
  EXPECT_NEAR(s.W2range.max, 0.99, 1e-12);
}

TEST(RunLoop, BrakingStopsAtTheFirstStepWithoutPositiveSpeedAndOnlyOnce) {
  // Continue once from the result view (F5), then stay there.
  FakeProgram f("F5");
  f.program.core.inputs.brakingMode = BrakingMode::Braking;
  f.state().y[iW2] = 0.01;
  f.model().dynamics = [](SimulationState& s, double h) { s.y[iW2] -= h; };
  f.calculate();
  const SimulationState& s = f.state();
  // The first run stopped at t = 0.01 (W2 = 0 within rounding); the continued one ran
  // through zero speed to the end of the axis.
  EXPECT_FALSE(s.zeroSpeedStopArmed);
  EXPECT_GE(s.t, 21.0);
  EXPECT_LT(s.samples.column(526).W2, -20.0);
  EXPECT_TRUE(inResultView(f));
}

TEST(RunLoop, BrakingStopFiresAtZeroSpeed) {
  FakeProgram f("");
  f.program.core.inputs.brakingMode = BrakingMode::Braking;
  f.state().y[iW2] = 0.0101;
  f.model().dynamics = [](SimulationState& s, double h) { s.y[iW2] -= h; };
  f.calculate();
  EXPECT_EQ(f.model().passes, 6);  // 0.0101 - 6·0.002 < 0 for the first time
  EXPECT_FALSE(f.state().zeroSpeedStopArmed);
}

TEST(RunLoop, ZeroSpeedDoesNotStopAStart) {
  FakeProgram f("");
  f.model().dynamics = [](SimulationState& s, double) { s.y[iW2] = -1.0; };
  f.calculate();
  EXPECT_GE(f.state().t, 21.0);
  EXPECT_TRUE(f.state().zeroSpeedStopArmed);
}

TEST(RunLoop, PathAndTimeLimitsStopTheRunAndDisarm) {
  {
    FakeProgram f("");
    f.program.core.run.stopPath = 0.0;  // L is at least 0 at the first check
    f.program.core.run.stopPathArmed = true;
    f.calculate();
    EXPECT_EQ(f.model().passes, 1);
    EXPECT_FALSE(f.program.core.run.stopPathArmed);
  }
  {
    FakeProgram f("");
    f.program.core.run.stopPath = 0.0105;  // L grows by 0.001 a step
    f.program.core.run.stopPathArmed = true;
    f.calculate();
    EXPECT_EQ(f.model().passes, 11);
    EXPECT_NEAR(f.state().y[iL], 0.011, 1e-12);
  }
  {
    FakeProgram f("");
    f.program.core.run.stopTime = 3.0;
    f.program.core.run.stopTimeArmed = true;
    f.calculate();
    EXPECT_GE(f.state().t, 3.0);
    EXPECT_LT(f.state().t, 3.002);
    EXPECT_FALSE(f.program.core.run.stopTimeArmed);
    EXPECT_EQ(f.state().N, 76);
  }
}

TEST(RunLoop, APathLimitAlreadyPassedStopsAfterTheFirstStepOfTheNextRun) {
  // The run stops at its time limit; in the result view F6 (the speed window) arms a
  // path limit the drive has passed, and F5 continues.
  FakeProgram f("F6 Up Up Enter 1 Enter Esc F5");
  f.program.core.run.stopTime = 1.0;
  f.program.core.run.stopTimeArmed = true;
  f.state().y[iL] = 5.0;
  f.calculate();
  EXPECT_EQ(f.model().passes, 501);
  EXPECT_FALSE(f.program.core.run.stopPathArmed);
  EXPECT_TRUE(inResultView(f));
}

TEST(RunLoop, F5StopsTheRunAndFurtherPressesDoNothing) {
  // The stage switch of pass 10 pauses; F5 ends the pause and the run, and a second
  // F5 in the same pass finds the key switched off.
  FakeProgram f("~30 F5 ~1 F5");
  f.model().pauseAtPass = 10;
  f.calculate();
  EXPECT_EQ(f.model().passes, 10);
  EXPECT_FALSE(f.state().finishRequested);
  EXPECT_FALSE(f.view().continueRequested);
  EXPECT_TRUE(inResultView(f));
  EXPECT_NEAR(f.state().t, 0.02, 1e-12);
}

TEST(RunLoop, APauseWaitsForAnyKeyWithItsMessageAndGoesOn) {
  FakeProgram f("~25 x");
  f.model().pauseAtPass = 3;
  f.program.core.run.stopTime = 0.01;
  f.program.core.run.stopTimeArmed = true;
  f.calculate();
  EXPECT_EQ(f.model().passes, 5);
  EXPECT_EQ(f.program.core.inputs.stage, 2);
}

TEST(RunLoop, F8DuringAPauseShowsThePauseOverTheNumericView) {
  FakeProgram f("F8");  // lands in the pause of pass 5; the script ends there
  f.model().pauseAtPass = 5;
  EXPECT_FALSE(f.calculate());
  EXPECT_EQ(cellsAt(f.rig, 1, 9, 48), " Для продолжения расчета нажмите любую клавишу !");
  EXPECT_EQ(cellsAt(f.rig, 30, 15, 44), "F5-завершить расчет, F6-настройка, F8-график");
  EXPECT_EQ(cellsAt(f.rig, 2, 10, 8), "Время, с");
  EXPECT_EQ(cellsAt(f.rig, 2, 60, 12), "      0.0080");  // after the fourth step
  EXPECT_EQ(cellsAt(f.rig, 23, 43, 17), "t    =    0.00800");
  EXPECT_EQ(cellsAt(f.rig, 24, 15, 18), "A    =       4.000");
}

TEST(RunLoop, F8SwitchesToTheNumericViewAndTheEndWaitsForAKey) {
  // F8 early in the run; the run ends at its time limit in the numeric view and
  // waits for a key there; the script ends at that wait.
  FakeProgram f("~5 F8");
  f.program.core.run.stopTime = 0.1;
  f.program.core.run.stopTimeArmed = true;
  EXPECT_FALSE(f.calculate());
  EXPECT_EQ(cellsAt(f.rig, 30, 30, 23), "Нажмите любую клавишу !");
  EXPECT_EQ(f.rig.screen.cell(30, 30).colour, 14);
  EXPECT_EQ(cellsAt(f.rig, 2, 10, 8), "Время, с");
  EXPECT_EQ(cellsAt(f.rig, 2, 60, 12), "      0.1000");
  EXPECT_EQ(cellsAt(f.rig, 23, 43, 17), "t    =    0.10000");
  EXPECT_EQ(cellsAt(f.rig, 26, 71, 8), "TULEM-98");
  EXPECT_EQ(f.view().viewMode, ViewMode::Numeric);  // still in the numeric view while it waits
}

TEST(RunLoop, AKeyAfterTheNumericEndShowsTheResultViewInTheGraphView) {
  FakeProgram f("~5 F8 x");
  f.program.core.run.stopTime = 0.1;
  f.program.core.run.stopTimeArmed = true;
  f.calculate();
  EXPECT_TRUE(inResultView(f));
  EXPECT_EQ(f.view().viewMode, ViewMode::Graph);
}

TEST(RunLoop, TheRunScreenShowsTheKeyLineTimeAndPathAndLivePoints) {
  FakeProgram f("");
  f.program.core.run.stopTime = 1.0;
  f.program.core.run.stopTimeArmed = true;
  // Look at the run screen at its last pass, before the result view replaces it.
  std::string keyLine, timeLine;
  int pixelI = -1, pixelW = -1;
  f.model().dynamics = [&](SimulationState& s, double) {
    s.y[iW2] = 0.5;
    s.y[testing::iI] = 1.0;
    if (s.t > 0.999) {
      keyLine = cellsAt(f.rig, 30, 15, 55);
      timeLine = cellsAt(f.rig, 2, 63, 17);
      pixelI = f.rig.screen.pixel(80 + 12, 232 - 48);  // t = 0.5 s: x = 92.5
      pixelW = f.rig.screen.pixel(80 + 12, 232 - 84);
    }
  };
  f.calculate();
  EXPECT_EQ(keyLine, "F5-завершить расчет, F6-настройка, F8-числовые значения");
  EXPECT_EQ(timeLine, "t    =    0.99800");
  EXPECT_EQ(pixelI, 10);
  EXPECT_EQ(pixelW, 12);
}

}  // namespace
}  // namespace edrive
