/*
 * Checks what one accumulation step adds to the run's figures: energies, efficiency and the
 * current-squared-time sums. The fixture writes a fixed state, auxiliary values and earlier
 * figures into a prepared model, so that each test can calculate the expected increase by hand.
 * The tests then vary supply, mode, coupling or resistance and call the accumulation directly. The
 * last test instead runs a whole start, because the stage switching decides there when one of the
 * sums stops growing.
 */
#include "series/model/series_figures.h"

#include <gtest/gtest.h>

#include <functional>

#include "series/model/series_entries.h"
#include "series_example.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

using namespace seriesState;

struct SeriesFigures : ::testing::Test {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  SeriesCoefficients& c = m.coefficients;
  SeriesModelState& s = m.state;

  // Loops call this again between cases to undo the previous accumulation. It resets only the
  // state, not the coefficients, so each case must set every coefficient that it depends on.
  void SetUp() override {
    s.y = {0.8, 0.6, 1.0, 0.42, 0.58};
    s.aux = {1.05, 0.84, 0.44, 0.027, 0.41, 0.8};
    s.R = c.Rya;
    s.figures = {100.0, 200.0, 0.5, 300.0, 250.0};
  }
};

TEST_F(SeriesFigures, SuppliedEnergyByMode) {
  struct Case {
    const char* name;
    double U;
    BrakingMode brakingMode;
    FluxMode fluxMode;
    double Ivozb, I;
    double added;  // per step, in units of h·Uн·Iн
  };
  // The armature's share is U·I: -1 times -1.5 gives 1.5 in counter-current braking, and U = 0
  // gives nothing. Ivozb is added only while the flux comes from the excitation current, so the
  // 0.3 left over from an earlier braking must not count in the last two cases.
  const Case cases[] = {
      {"start", 1.0, BrakingMode::Start, FluxMode::ArmatureCurrent, 0.0, 0.8, 0.8},
      {"counter-current", -1.0, BrakingMode::Braking, FluxMode::ArmatureCurrent, 0.0, -1.5, 1.5},
      {"self-excited dynamic", 0.0, BrakingMode::Braking, FluxMode::ArmatureCurrent, 0.0, -1.5, 0.0},
      {"independent dynamic, no armature current", 0.0, BrakingMode::Braking, FluxMode::ExcitationCurrent, 0.3, 0.0, 0.3},
      {"self-excited after an independent braking", 0.0, BrakingMode::Braking, FluxMode::ArmatureCurrent, 0.3, -1.5, 0.0},
      {"counter-current after an independent braking", -1.0, BrakingMode::Braking, FluxMode::ArmatureCurrent, 0.3, -1.5, 1.5},
  };
  for (const Case& t : cases) {
    SetUp();
    c.U = t.U;
    c.brakingMode = t.brakingMode;
    c.fluxMode = t.fluxMode;
    c.Ivozb = t.Ivozb;
    s.y[I] = t.I;
    accumulateFigures(s, c);
    EXPECT_DOUBLE_EQ(s.figures.electricalEnergy - 200.0, t.added * c.h * c.Un * c.In) << t.name;
  }
}

TEST_F(SeriesFigures, MechanicalEnergyFromTheShaftTorque) {
  accumulateFigures(s, c);
  EXPECT_DOUBLE_EQ(s.figures.mechanicalEnergy - 100.0, 0.42 * 0.58 * c.h * c.Mn * c.Wn) << "elastic: M12";

  SetUp();
  c.Tc = 0.0;
  accumulateFigures(s, c);
  // A rigid coupling has no integrated M12, so the shaft torque is rebuilt: the working member's
  // share of the accelerating torque, Tro / (Tro + Tdv) of M − Mc, plus the load Mpc.
  const double M12e = c.Tro * (0.84 - 0.44) / (c.Tro + c.Tdv) + 0.41;
  EXPECT_DOUBLE_EQ(s.figures.mechanicalEnergy - 100.0, M12e * 0.58 * c.h * c.Mn * c.Wn) << "rigid: from the accelerations";
}

TEST_F(SeriesFigures, EfficiencyOnlyInAStartAndNeverNegative) {
  struct Case {
    const char* name;
    double U;
    BrakingMode brakingMode;
    double W2;
    double expected;
  };
  // Efficiency is Mpc·W2 / (U·I), here 0.41 · 0.58 / 0.8, about 0.297. A working member turning
  // back would make it negative, so it is held at zero, and outside a supplied start it is zero as
  // well.
  const Case cases[] = {
      {"start", 1.0, BrakingMode::Start, 0.58, 0.41 * 0.58 / 0.8},
      {"start, working member turning back", 1.0, BrakingMode::Start, -0.2, 0.0},
      {"counter-current braking", -1.0, BrakingMode::Braking, 0.58, 0.0},
      {"dynamic braking", 0.0, BrakingMode::Braking, 0.58, 0.0},
      {"start mode without supply", 0.0, BrakingMode::Start, 0.58, 0.0},
  };
  for (const Case& t : cases) {
    SetUp();
    c.U = t.U;
    c.brakingMode = t.brakingMode;
    s.y[W2] = t.W2;
    accumulateFigures(s, c);
    EXPECT_DOUBLE_EQ(s.figures.efficiency, t.expected) << t.name;
  }
}

TEST_F(SeriesFigures, CurrentSquaredTimeWithAndWithoutAddedResistance) {
  const double step = (0.8 * c.In) * (0.8 * c.In) * c.h;
  s.R = m.stages.R1;
  accumulateFigures(s, c);
  EXPECT_DOUBLE_EQ(s.figures.currentSquaredTime, 300.0 + step);
  // IквR is copied from the full sum, not added to separately: it goes from 250 straight to 300 +
  // step, not to 250 + step.
  EXPECT_EQ(s.figures.addedResistanceCurrentSquaredTime, s.figures.currentSquaredTime) << "with added resistance IквR follows";

  s.R = c.Rya;
  accumulateFigures(s, c);
  EXPECT_DOUBLE_EQ(s.figures.currentSquaredTime, 300.0 + 2 * step);
  EXPECT_DOUBLE_EQ(s.figures.addedResistanceCurrentSquaredTime, 300.0 + step) << "on the natural stage IквR stays";
}

TEST_F(SeriesFigures, ZeroCurrentInAStartDividesByZeroAndChangesNothing) {
  // In a supplied start the efficiency divides by U·I, which is zero here. The error must come
  // before the sums are stored, so that a failed step leaves none of them half updated.
  s.y[I] = 0.0;
  const RunFigures before = s.figures;
  int error = 0;
  try {
    accumulateFigures(s, c);
  } catch (const RuntimeError& e) {
    error = e.number();
  }
  EXPECT_EQ(error, errnum::divisionByZero);
  EXPECT_EQ(s.figures.mechanicalEnergy, before.mechanicalEnergy);
  EXPECT_EQ(s.figures.electricalEnergy, before.electricalEnergy);
  EXPECT_EQ(s.figures.currentSquaredTime, before.currentSquaredTime);
}

TEST_F(SeriesFigures, IkvRStopsGrowingOnTheNaturalStage) {
  DriveParameters p = testing::exampleParameters();
  p.entry[seriesEntry::startResistance3] = p.entry[seriesEntry::fixedResistance];  // a two-stage start
  SeriesMotorModel run = testing::preparedModel(p);
  testing::StageRecorder events;
  // While resistance is added, the two sums must be equal after every pass. The limit on passes
  // keeps a start that never reaches stage 3 from looping forever.
  while (run.state.stage < 3 && events.pass < 20000) {
    testing::runPass(run, events);
    ASSERT_EQ(run.state.figures.addedResistanceCurrentSquaredTime, run.state.figures.currentSquaredTime) << "pass " << events.pass;
  }
  ASSERT_EQ(run.state.stage, 3);  // the switching pass still stepped on R2
  const double frozen = run.state.figures.addedResistanceCurrentSquaredTime;
  EXPECT_EQ(frozen, run.state.figures.currentSquaredTime);
  // From here each pass runs on Rя alone: the full sum goes on growing and IквR must keep exactly
  // the value it had at the switch.
  for (int k = 0; k < 100; ++k) testing::runPass(run, events);
  EXPECT_EQ(run.state.figures.addedResistanceCurrentSquaredTime, frozen);
  EXPECT_GT(run.state.figures.currentSquaredTime, frozen);
}

}  // namespace
}  // namespace edrive
