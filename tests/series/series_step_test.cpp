/*
 * Checks integrateStep, the Runge-Kutta step of the series drive, from three sides: its accuracy
 * against a closed solution, the exact values it leaves in the state, and its behaviour on faulty
 * coefficients. LinearDrive strips the model down to a linear system and calls the step directly,
 * while the rest and fault tests send the prepared example through whole passes. Steps work in
 * place on the state, so a test that needs the earlier values copies them first.
 */
#include "series/model/series_step.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "series/model/series_derivatives.h"
#include "series_example.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

using namespace seriesState;

// Turns a thrown RuntimeError into its number, with 0 for no error; any other exception passes
// through and fails the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// Covers the auxiliary values as well as y and t, since a step could keep its vector finite and
// still leave a bad flux or torque behind.
bool allFinite(const SeriesModelState& s) {
  for (double v : s.y)
    if (!std::isfinite(v)) return false;
  const SeriesAuxiliary& a = s.aux;
  for (double v : {s.t, a.flux, a.M, a.Mc, a.dM, a.Mpc, a.Ia})
    if (!std::isfinite(v)) return false;
  return true;
}

// A linear drive with a known solution: the field held below the first knee (Ф = 1),
// a rigid coupling, an active load. With τ = Rя*·Tя and J = Tдв + Tро:
//   I' = (U − Ф·W − R·I)/τ,  W' = (Ф·I − Mc)/J.
struct LinearDrive {
  static constexpr double tau = 0.1, J = 1.0, R = 1.0, U = 1.0, Mc = 0.2;

  SeriesModelState state;
  SeriesCoefficients c;
  MagnetizationCurve curve;

  explicit LinearDrive(double h) {
    std::array<double, maxKneePoints> currents{1.0}, speeds{1.0};
    EXPECT_TRUE(prepareCurve(curve, 1, currents, speeds));
    computeFirstFlux(curve, 0.5);  // Ф1 = (1 − 0.5)/((1 − 0.5)·1) = 1
    c.Rya = 0.5;
    // Tя is chosen to give the wanted product: 0.5·0.2 = 0.1 = tau.
    c.Tya = tau / 0.5;
    c.Tdv = 0.6;
    c.Tro = 0.4;
    // Zero Tc selects the rigid coupling, where the two inertias act as one: 0.6 + 0.4 = J = 1.
    c.Tc = 0.0;
    c.TL = 1.0;
    c.Mc = Mc;
    c.U = U;
    c.fluxMode = FluxMode::ExcitationCurrent;
    c.Ivozb = 0.5;
    c.h = h;
    state.R = R;
  }

  // (I, W) at time t from rest: x_ss + e^{At}(x0 − x_ss).
  static std::array<double, 2> exact(double t) {
    // The matrix is {−10, −10; 1, 0}, with trace −10 and determinant 10. Its eigenvalues, about
    // −1.13 and −8.87, are real and distinct, which the division by l1 − l2 below relies on. The
    // drive settles at I = 0.2 and W = 1 − 1·0.2 = 0.8.
    const double a11 = -R / tau, a12 = -1.0 / tau, a21 = 1.0 / J, a22 = 0.0;
    const double Iss = Mc, Wss = U - R * Iss;
    const double tr = a11 + a22, det = a11 * a22 - a12 * a21;
    const double l1 = (tr + std::sqrt(tr * tr - 4 * det)) / 2, l2 = (tr - std::sqrt(tr * tr - 4 * det)) / 2;
    const double e1 = std::exp(l1 * t), e2 = std::exp(l2 * t);
    // e^{At} = ((A − λ2)e1 − (A − λ1)e2)/(λ1 − λ2)
    const double m11 = ((a11 - l2) * e1 - (a11 - l1) * e2) / (l1 - l2);
    const double m12 = (a12 * e1 - a12 * e2) / (l1 - l2);
    const double m21 = (a21 * e1 - a21 * e2) / (l1 - l2);
    const double m22 = ((a22 - l2) * e1 - (a22 - l1) * e2) / (l1 - l2);
    const double d1 = -Iss, d2 = -Wss;
    return {Iss + m11 * d1 + m12 * d2, Wss + m21 * d1 + m22 * d2};
  }

  // Advances the object's own state, so each measurement needs a fresh drive. The exact solution
  // is taken at the accumulated state.t, which keeps the rounding of the clock out of the error.
  double errorAfter(int steps) {
    for (int k = 0; k < steps; ++k) integrateStep(state, c, curve);
    const auto x = exact(state.t);
    return std::hypot(state.y[I] - x[0], state.y[W1] - x[1]);
  }
};

TEST(SeriesStep, FourthOrderConvergence) {
  // Halving h shrinks the error at t = 1 about 2^4 = 16 times.
  double previous = LinearDrive(0.01).errorAfter(100);
  // Each count is paired with h = 1/steps, so every run ends at t = 1 and the errors can be
  // compared. The ratio is only near 16 because terms of higher order still contribute.
  for (int steps : {200, 400, 800}) {
    const double error = LinearDrive(1.0 / steps).errorAfter(steps);
    EXPECT_NEAR(previous / error, 16.0, 1.0) << "h = 1/" << steps << ": " << previous << " -> " << error;
    previous = error;
  }
  EXPECT_LT(previous, 1e-11);
}

// 0.002 has no exact binary form, so 0.3 + k·h could differ from the running sum in the last
// digits. Exact equality therefore fixes the way time is summed, not just its value.
TEST(SeriesStep, TimeAccumulatesByRepeatedAdditionOfH) {
  LinearDrive d(0.002);
  d.state.t = 0.3;
  double expected = 0.3;
  for (int k = 0; k < 1000; ++k) {
    integrateStep(d.state, d.c, d.curve);
    expected = expected + 0.002;
    ASSERT_EQ(d.state.t, expected) << "step " << k + 1;
  }
}

TEST(SeriesStep, AuxiliaryValuesAreThoseOfTheFourthEvaluation) {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  m.state.y = {1.3, 0.4, 0.1, 0.45, 0.39};
  m.state.R = m.stages.R1;
  const double h = m.coefficients.h;

  // The stages one by one on a copy of the curve.
  MagnetizationCurve curve = m.curve;
  // Each evaluation overwrites aux, so after k4 it holds the values of the fourth point, not those
  // of the finished step.
  SeriesAuxiliary aux;
  // Kept apart because integrateStep overwrites m.state.y, and the weighted sum below still needs
  // the starting point.
  const SeriesVector Y0 = m.state.y;
  auto point = [&](const SeriesVector& k, double a) {
    SeriesVector y;
    for (std::size_t i = 0; i < seriesStateSize; ++i) y[i] = Y0[i] + a * k[i];
    return y;
  };
  const SeriesVector k1 = evaluateDerivatives(Y0, m.state.R, m.coefficients, curve, aux);
  const SeriesVector k2 = evaluateDerivatives(point(k1, h / 2), m.state.R, m.coefficients, curve, aux);
  const SeriesVector k3 = evaluateDerivatives(point(k2, h / 2), m.state.R, m.coefficients, curve, aux);
  const SeriesVector k4 = evaluateDerivatives(point(k3, h), m.state.R, m.coefficients, curve, aux);

  integrateStep(m.state, m.coefficients, m.curve);
  // The auxiliary values must match bit for bit, whereas the components of y below may differ by a
  // few last places, since the sum can be grouped in another order.
  EXPECT_EQ(m.state.aux.flux, aux.flux);
  EXPECT_EQ(m.state.aux.M, aux.M);
  EXPECT_EQ(m.state.aux.Mpc, aux.Mpc);
  EXPECT_EQ(m.state.aux.dM, aux.dM);
  for (std::size_t i = 0; i < seriesStateSize; ++i)
    EXPECT_DOUBLE_EQ(m.state.y[i], Y0[i] + h * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]) / 6) << "component " << i;
  EXPECT_EQ(m.state.t, h);
}

TEST(SeriesStep, AtRestWithoutSupplyNothingMoves) {
  struct Case {
    const char* name;
    double Tc, Mxx;
  };
  // An elastic coupling passes the no-load torque on even at rest, a rigid one not.
  const Case cases[] = {{"elastic, no friction", 0.00002, 0.0}, {"rigid, with friction", 0.0, 0.1}};
  // With no supply voltage, zero must stay exactly zero: a load or friction torque that acted at
  // standstill would show up in a speed or in the energies.
  for (const Case& t : cases) {
    SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
    m.coefficients.U = 0.0;
    m.coefficients.brakingMode = BrakingMode::Braking;
    m.coefficients.reactiveLoad = true;
    m.coefficients.Tc = t.Tc;
    m.coefficients.Mxx = t.Mxx;
    m.state.stage = 5;
    testing::StageRecorder events;
    for (int k = 0; k < 500; ++k) testing::runPass(m, events);
    for (std::size_t i = 0; i < seriesStateSize; ++i) EXPECT_EQ(m.state.y[i], 0.0) << t.name << ", component " << i;
    EXPECT_EQ(m.state.figures.electricalEnergy, 0.0) << t.name;
    EXPECT_EQ(m.state.figures.mechanicalEnergy, 0.0) << t.name;
    EXPECT_EQ(events.switches, 0) << t.name;
    // Time still runs while the drive stands: 500 passes of 0.002 s, with a small tolerance for
    // the repeated addition.
    EXPECT_NEAR(m.state.t, 1.0, 1e-12) << t.name;
  }
}

// Without elasticity M12 has a zero derivative and keeps its starting 0.25 exactly. Both speeds
// receive the same increments, so their initial difference of 0.1 survives, but only to within
// rounding, hence the tolerance.
TEST(SeriesStep, RigidCouplingKeepsElasticTorqueAndSpeedOffset) {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  m.coefficients.Tc = 0.0;
  m.state.y = {0.0, 0.0, 0.0, 0.25, 0.1};
  testing::StageRecorder events;
  for (int k = 0; k < 2000; ++k) {
    testing::runPass(m, events);
    ASSERT_EQ(m.state.y[M12], 0.25) << "pass " << k + 1;
    ASSERT_NEAR(m.state.y[W2] - m.state.y[W1], 0.1, 1e-12) << "pass " << k + 1;
  }
  EXPECT_GT(m.state.y[W1], 0.2) << "the drive did start";
}

TEST(SeriesStep, FaultsRaiseTheirNumberBeforeAnythingNonFiniteIsStored) {
  struct Case {
    const char* name;
    std::function<void(SeriesMotorModel&)> setup;
    int error;
  };
  // An elastic coupling fails when either inertia is 0, whereas a rigid one uses their sum, so
  // that case must clear both.
  const std::vector<Case> cases = {
      // A step ten thousand times the circuit's time constant: RK4 is unstable and
      // the current grows by orders of magnitude each step until it overflows.
      {"unstable armature", [](SeriesMotorModel& m) { m.coefficients.h = 2.0; m.coefficients.Tya = 1e-4; }, errnum::overflow},
      {"braking with eta 0", [](SeriesMotorModel& m) { m.coefficients.brakingMode = BrakingMode::Braking; m.coefficients.eta = 0.0; },
       errnum::divisionByZero},
      {"elastic with Tдв 0", [](SeriesMotorModel& m) { m.coefficients.Tdv = 0.0; }, errnum::divisionByZero},
      {"elastic with Tро 0", [](SeriesMotorModel& m) { m.coefficients.Tro = 0.0; }, errnum::divisionByZero},
      {"rigid with Tдв + Tро 0",
       [](SeriesMotorModel& m) { m.coefficients.Tc = 0.0; m.coefficients.Tdv = 0.0; m.coefficients.Tro = 0.0; },
       errnum::divisionByZero},
      {"TL 0", [](SeriesMotorModel& m) { m.coefficients.TL = 0.0; }, errnum::divisionByZero},
      {"Tя 0", [](SeriesMotorModel& m) { m.coefficients.Tya = 0.0; }, errnum::divisionByZero},
  };
  for (const Case& t : cases) {
    SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
    t.setup(m);
    testing::StageRecorder events;
    int error = 0;
    int passes = 0;
    SeriesModelState before;
    // Some faults need several passes to build up, so the loop runs until the first error. The
    // limit ends a case that never raises one, and the comparison below then fails with error 0.
    while (error == 0 && passes < 10000) {
      ASSERT_TRUE(allFinite(m.state)) << t.name << ": pass " << passes;
      before = m.state;
      error = errorOf([&] { testing::runPass(m, events); });
      ++passes;
    }
    EXPECT_EQ(error, t.error) << t.name << " after " << passes << " passes";
    EXPECT_TRUE(allFinite(m.state)) << t.name;
    // Only t and y are compared with the snapshot: the sequencer runs ahead of the step and may
    // already have set R for this pass.
    EXPECT_EQ(m.state.t, before.t) << t.name << ": the faulty step was stored";
    EXPECT_EQ(m.state.y, before.y) << t.name << ": the faulty step was stored";
  }
}

}  // namespace
}  // namespace edrive
