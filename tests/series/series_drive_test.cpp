// Facts of the whole drive: where a start settles and how each braking ends.

#include <gtest/gtest.h>

#include <cmath>

#include "series/model/series_entries.h"
#include "series_example.h"

namespace edrive {
namespace {

using namespace seriesState;

// I with Ф(I)·I = Mc on the natural flux curve, by bisection over [0, 2].
double currentForTorque(MagnetizationCurve curve, double Mc) {
  double lo = 0.0, hi = 2.0;
  for (int k = 0; k < 200; ++k) {
    const double mid = (lo + hi) / 2;
    (fluxAt(curve, mid) * mid < Mc ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The example drive started in two stages by speed (R3 = Rя: stage 3 is natural).
DriveParameters twoStageStart() {
  DriveParameters p = testing::exampleParameters();
  p.entry[seriesEntry::startResistance3] = p.entry[seriesEntry::fixedResistance];
  return p;
}

TEST(SeriesDrive, StartSettlesAtTheAlgebraicSteadyState) {
  // In steady state the motor torque carries the static torque whatever the losses
  // (M = M12 + dM with M12 = Mpc = Mc − dM), and U = Ф·W + Rя*·I on the natural stage.
  struct Case {
    const char* name;
    double Mc;  // p.u.
    double Tc;
    bool reactive;
    double eta;
  };
  const Case cases[] = {
      {"light load, flux held at Ф1, elastic", 0.1, 0.00002, false, 1.0},
      {"light load, rigid", 0.1, 0.0, false, 1.0},
      {"light reactive load, elastic, lossy transmission", 0.1, 0.00002, true, 0.9},
      {"example load on the curve, elastic", 166.7 / 375, 0.00002, false, 1.0},
      {"example load on the curve, rigid, reactive", 166.7 / 375, 0.0, true, 0.8},
  };
  for (const Case& t : cases) {
    SeriesMotorModel m = testing::preparedModel(twoStageStart());
    // The coefficients are changed after the preparation, so these values are already per unit and
    // are not converted again.
    m.coefficients.Mc = t.Mc;
    m.coefficients.Tc = t.Tc;
    m.coefficients.reactiveLoad = t.reactive;
    m.coefficients.eta = t.eta;
    testing::StageRecorder events;
    // Long enough for the transient to die out to within the 1e-7 allowed below, also on the
    // slowest case.
    for (int k = 0; k < 40000; ++k) testing::runPass(m, events);

    const double I = currentForTorque(m.curve, t.Mc);
    MagnetizationCurve curve = m.curve;
    const double flux = fluxAt(curve, I);
    // The steady-state voltage equation solved for speed with U = 1. It uses Rя* alone, so it
    // holds only once stage 3 has been reached, which is checked below.
    const double W = (1.0 - m.coefficients.Rya * I) / flux;
    EXPECT_NEAR(m.state.y[seriesState::I], I, 1e-7) << t.name;
    EXPECT_NEAR(m.state.y[W1], W, 1e-7) << t.name;
    EXPECT_NEAR(m.state.y[W2], W, 1e-7) << t.name;
    EXPECT_NEAR(m.state.aux.M, t.Mc, 1e-7) << t.name;
    // With a rigid coupling M12 is not integrated and stays at its starting value, so it says
    // nothing about the shaft torque.
    if (t.Tc != 0.0) {
      EXPECT_NEAR(m.state.y[M12], t.Mc - m.state.aux.dM, 1e-7) << t.name;
    }
    EXPECT_EQ(m.state.stage, 3) << t.name;
    EXPECT_EQ(m.state.R, m.coefficients.Rya) << t.name;
    // The path keeps growing in steady state; only its rate settles. One more pass gives that rate
    // as the change of L over h. Subtracting two accumulated values and dividing by the step
    // enlarges rounding, hence the wider tolerance.
    const double L0 = m.state.y[L];
    testing::runPass(m, events);
    EXPECT_NEAR((m.state.y[L] - L0) / m.coefficients.h, W / m.coefficients.TL, 1e-4) << t.name << ": path rate";
  }
}

TEST(SeriesDrive, EveryBrakingKindEndsAtZeroSpeed) {
  struct Case {
    const char* name;
    double U;
    FluxMode fluxMode;
    double Ivozb;
    bool reactive;
  };
  const Case cases[] = {
      {"counter-current", -1.0, FluxMode::ArmatureCurrent, 0.0, false},
      {"dynamic, self-excited", 0.0, FluxMode::ArmatureCurrent, 0.0, false},
      {"dynamic, independent excitation", 0.0, FluxMode::ExcitationCurrent, 1.0, false},
      {"counter-current, reactive load", -1.0, FluxMode::ArmatureCurrent, 0.0, true},
      {"dynamic, self-excited, reactive load", 0.0, FluxMode::ArmatureCurrent, 0.0, true},
      {"dynamic, independent excitation, reactive load", 0.0, FluxMode::ExcitationCurrent, 1.0, true},
  };
  for (const Case& t : cases) {
    // Run the example drive up on the natural characteristic, then brake.
    SeriesMotorModel m = testing::preparedModel(twoStageStart());
    m.coefficients.reactiveLoad = t.reactive;
    testing::StageRecorder events;
    for (int k = 0; k < 10000; ++k) testing::runPass(m, events);
    const double running = m.state.y[W2];
    ASSERT_GT(running, 0.5) << t.name;

    // Only the coefficients and the stage change here. Speeds, current and figures carry on from
    // the run, so braking begins from a turning drive.
    m.coefficients.U = t.U;
    m.coefficients.brakingMode = BrakingMode::Braking;
    m.coefficients.fluxMode = t.fluxMode;
    m.coefficients.Ivozb = t.Ivozb;
    // Stage 5 is the braking stage: the passes below must run on the resistance Rt.
    m.state.stage = 5;
    const double P = m.state.figures.electricalEnergy;
    // Braking current flows against the starting current, so the lowest value is tracked. Starting
    // at zero, it stays zero if the current never reverses.
    double leastI = 0.0;
    int passes = 0;
    // The limit on passes ends the loop if a braking never stops the drive; the check after it
    // then fails and reports the count.
    while (m.state.y[W2] > 0.0 && passes < 10000) {
      testing::runPass(m, events);
      leastI = std::fmin(leastI, m.state.y[seriesState::I]);
      ++passes;
    }
    EXPECT_LE(m.state.y[W2], 0.0) << t.name << ": still turning after " << passes << " passes";
    EXPECT_EQ(m.state.R, m.stages.Rt) << t.name;
    EXPECT_LT(leastI, -0.1) << t.name << ": no braking current";
    // Both switches come from the run-up, 1 to 2 and 2 to 3, so a count still at 2 means that
    // braking added none.
    EXPECT_EQ(events.switches, 2) << t.name << ": no switch while braking";
    if (t.U == 0.0 && t.fluxMode == FluxMode::ArmatureCurrent) {
      // Exact equality is meant: with U = 0 and no separate field, every step must add zero.
      EXPECT_EQ(m.state.figures.electricalEnergy, P) << t.name << ": self-excited draws nothing";
    }
    if (t.fluxMode == FluxMode::ExcitationCurrent) {
      EXPECT_GT(m.state.figures.electricalEnergy, P) << t.name << ": the field draws from the supply";
    }
  }
}

}  // namespace
}  // namespace edrive
