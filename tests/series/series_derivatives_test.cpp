#include "series/model/series_derivatives.h"

#include <gtest/gtest.h>

#include "series_example.h"

namespace edrive {
namespace {

using namespace seriesState;

// The example drive in start mode, for single evaluations.
struct SeriesDerivatives : ::testing::Test {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  // Refers into m, which must therefore be declared before it. A change made through c counts in
  // the next evaluation and stays for the later cases of the same test.
  SeriesCoefficients& c = m.coefficients;
  SeriesAuxiliary aux;

  // Overwrites aux on each call, so a test that compares two evaluations must copy the values it
  // needs in between.
  SeriesVector at(const SeriesVector& y, double R) { return evaluateDerivatives(y, R, c, m.curve, aux); }
};

TEST_F(SeriesDerivatives, FromRestTheCurrentRisesAtOnce) {
  const SeriesVector rest{};
  for (double R : {m.stages.R1, m.stages.R2, c.Rya}) {
    const SeriesVector d = at(rest, R);
    EXPECT_EQ(d[I], 1.0 / (c.Rya * c.Tya)) << "R = " << R;
    EXPECT_EQ(aux.M, 0.0);
    EXPECT_EQ(aux.flux, m.curve.F1);
    EXPECT_EQ(d[L], 0.0);
  }
}

TEST_F(SeriesDerivatives, RigidCouplingAtRest) {
  // Tc = 0 selects the rigid coupling: both speeds share one derivative over the summed time
  // constants, and M12 is not integrated.
  c.Tc = 0.0;
  c.reactiveLoad = true;
  SeriesVector d = at(SeriesVector{}, m.stages.R1);
  EXPECT_EQ(aux.Mc, 0.0);
  EXPECT_EQ(d[W1], 0.0) << "a reactive load vanishes at rest";
  EXPECT_EQ(d[W2], d[W1]);
  EXPECT_EQ(d[M12], 0.0);

  c.reactiveLoad = false;
  d = at(SeriesVector{}, m.stages.R1);
  EXPECT_EQ(d[W1], -c.Mc / (c.Tdv + c.Tro)) << "an active load pulls the drive back";
  EXPECT_EQ(d[W2], d[W1]);
  EXPECT_EQ(d[M12], 0.0);
}

TEST_F(SeriesDerivatives, ElasticCouplingAtRestFeelsTheNoLoadTorque) {
  c.reactiveLoad = true;
  c.eta = 0.9;
  const SeriesVector d = at(SeriesVector{}, m.stages.R1);
  // At rest the reactive load is zero, so the loss Mхх + (Mc − Mхх)·(1 − eta) becomes Mхх − Mхх·(1
  // − eta) = Mхх·eta, and Mpc = Mc − dM is its negative.
  EXPECT_DOUBLE_EQ(aux.dM, c.Mxx * c.eta);
  EXPECT_DOUBLE_EQ(aux.Mpc, -c.Mxx * c.eta);
  EXPECT_DOUBLE_EQ(d[W1], -c.Mxx * c.eta / c.Tdv);
  EXPECT_DOUBLE_EQ(d[W2], c.Mxx * c.eta / c.Tro);
}

TEST_F(SeriesDerivatives, LossTorquesInStartAndBraking) {
  struct Case {
    const char* name;
    BrakingMode brakingMode;
    double eta;
    double dM, Mpc;  // for Mc* = 0.4, Mхх* = 0.05
  };
  // In braking the loss helps to slow the drive, so it adds to the load. With eta 0.8, start gives
  // dM = 0.12 and Mpc = 0.28, braking gives dM = 0.1625 and Mpc = 0.5625.
  const Case cases[] = {
      {"start, eta 1", BrakingMode::Start, 1.0, 0.05, 0.35},
      {"braking, eta 1", BrakingMode::Braking, 1.0, 0.05, 0.45},
      {"start, eta 0.8", BrakingMode::Start, 0.8, 0.05 + 0.35 * 0.2, 0.4 - (0.05 + 0.35 * 0.2)},
      {"braking, eta 0.8", BrakingMode::Braking, 0.8, 0.05 + 0.45 * 0.2 / 0.8, 0.4 + (0.05 + 0.45 * 0.2 / 0.8)},
  };
  c.Mc = 0.4;
  c.Mxx = 0.05;
  const SeriesVector y{0.8, 0.5, 0.0, 0.3, 0.49};
  for (const Case& t : cases) {
    c.brakingMode = t.brakingMode;
    c.eta = t.eta;
    const SeriesVector d = at(y, c.Rya);
    EXPECT_DOUBLE_EQ(aux.dM, t.dM) << t.name;
    EXPECT_DOUBLE_EQ(aux.Mpc, t.Mpc) << t.name;
    EXPECT_DOUBLE_EQ(d[W1], (aux.M - y[M12] - aux.dM) / c.Tdv) << t.name;
    EXPECT_DOUBLE_EQ(d[W2], (y[M12] - aux.Mpc) / c.Tro) << t.name;
    EXPECT_DOUBLE_EQ(d[M12], (y[W1] - y[W2]) / c.Tc) << t.name;
  }
}

TEST_F(SeriesDerivatives, StaticTorqueByLoadKind) {
  struct Case {
    bool reactive;
    double Mc, W2, expected;
  };
  // An active load keeps its own sign whatever the speed. A reactive one takes the magnitude of
  // Mc* and the sign of W2, so -0.4 at W2 = 0.5 gives 0.4.
  const Case cases[] = {
      {false, 0.4, 0.5, 0.4},   {false, 0.4, -0.5, 0.4},  {false, -0.4, 0.5, -0.4},
      {true, 0.4, 0.5, 0.4},    {true, 0.4, -0.5, -0.4},  {true, 0.4, 0.0, 0.0},
      {true, -0.4, 0.5, 0.4},   {true, -0.4, -0.5, -0.4},
  };
  for (const Case& t : cases) {
    c.reactiveLoad = t.reactive;
    c.Mc = t.Mc;
    at(SeriesVector{0.5, 0.5, 0.0, 0.0, t.W2}, c.Rya);
    EXPECT_EQ(aux.Mc, t.expected) << (t.reactive ? "reactive" : "active") << " Mc* " << t.Mc << " W2 " << t.W2;
  }
}

TEST_F(SeriesDerivatives, FluxFromTheCurrentMagnitudeOrFromTheField) {
  const SeriesVector forward{1.2, 0.5, 0.0, 0.0, 0.5};
  const SeriesVector reverse{-1.2, 0.5, 0.0, 0.0, 0.5};
  at(forward, c.Rya);
  const double flux = aux.flux, M = aux.M;
  at(reverse, c.Rya);
  EXPECT_EQ(aux.flux, flux);
  EXPECT_EQ(aux.M, -M) << "the torque keeps the sign of the current";
  EXPECT_EQ(aux.Ia, 1.2);

  c.fluxMode = FluxMode::ExcitationCurrent;
  c.Ivozb = 0.9;
  MagnetizationCurve fresh = m.curve;
  const double fieldFlux = fluxAt(fresh, 0.9);
  // With a separate field current the flux depends on Ivozb alone, so neither the size nor the
  // sign of the armature current may change it.
  for (double I : {0.0, 0.3, -2.0, 1.9}) {
    at(SeriesVector{I, 0.5, 0.0, 0.0, 0.5}, c.Rya);
    EXPECT_EQ(aux.flux, fieldFlux) << "I = " << I;
    EXPECT_EQ(aux.Ia, 0.9);
  }
}

TEST_F(SeriesDerivatives, ArmatureAndPathEquations) {
  const SeriesVector y{0.9, 0.7, 3.0, 0.2, 0.68};
  const double R = m.stages.R2;
  const SeriesVector d = at(y, R);
  EXPECT_DOUBLE_EQ(d[I], (c.U - aux.flux * y[W1] - R * y[I]) / (c.Rya * c.Tya));
  EXPECT_DOUBLE_EQ(d[L], y[W2] / c.TL);
}

}  // namespace
}  // namespace edrive
