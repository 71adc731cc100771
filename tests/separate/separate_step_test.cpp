#include "separate/model/separate_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "separate/model/separate_derivatives.h"
#include "separate/model/separate_figures.h"
#include "support/separate_drive_rig.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

namespace ix = separateIndex;
using testing::SeparateDriveRig;

int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// A model set up by hand: rigid coupling at full field, no losses, active load.
SeparateMotorModel rigidModel() {
  SeparateMotorModel m;
  m.k.Mc = 0.3;
  m.k.eta = 1.0;
  m.k.Tdv = 0.6;
  m.k.Tro = 0.4;
  m.k.Kp = 0.5;
  m.k.Tv = 1.0;
  m.k.ivopInverse = 1.0;
  m.k.h = 0.01;
  m.R = 0.5;
  m.T = 0.05;
  return m;
}

// The electromechanical part of the rigid drive at constant flux 1 is linear:
// T·I' = U/R − ω/R − I, Tm·ω' = I − Mс, L' = ω/Kп. Its exact solution from rest,
// through the two real eigenvalues of the system.
struct LinearDrive {
  double U, R, T, Tm, Mc, Kp;
  SeparateVector at(double t) const {
    const double Iinf = Mc, Winf = U - Mc * R;
    // z' = A·z with z = (I − Iinf, ω − Winf); λ² + λ/T + 1/(R·T·Tm) = 0, and the
    // eigenvector of λ is (λ·Tm, 1).
    const double b = 1.0 / T, c = 1.0 / (R * T * Tm);
    const double root = std::sqrt(b * b - 4.0 * c);
    const double l1 = (-b + root) / 2.0, l2 = (-b - root) / 2.0;
    const double z1 = -Iinf, z2 = -Winf;  // from rest
    // c1·(l1·Tm, 1) + c2·(l2·Tm, 1) = (z1, z2)
    const double c1 = (z1 - l2 * Tm * z2) / ((l1 - l2) * Tm);
    const double c2 = z2 - c1;
    const double e1 = std::exp(l1 * t), e2 = std::exp(l2 * t);
    SeparateVector y{};
    y[ix::I] = Iinf + c1 * l1 * Tm * e1 + c2 * l2 * Tm * e2;
    y[ix::W1] = Winf + c1 * e1 + c2 * e2;
    y[ix::W2] = y[ix::W1];
    y[ix::L] = (Winf * t + c1 * (e1 - 1.0) / l1 + c2 * (e2 - 1.0) / l2) / Kp;
    y[ix::F] = 1.0;
    return y;
  }
};

// The largest deviation from the exact solution at `until`; components whose exact
// value is NaN are not compared.
double largestError(SeparateMotorModel m, double U, double h, double until,
                    const std::function<SeparateVector(double)>& exact, SeparateVector y) {
  m.k.h = h;
  ModelInputs inputs;
  inputs.supplyVoltage = U;
  double t = 0.0;
  const int steps = static_cast<int>(std::lround(until / h));
  for (int n = 0; n < steps; ++n) integrateStep(m, inputs, t, y);
  const SeparateVector e = exact(t);
  double worst = 0.0;
  for (std::size_t i = 0; i < separateStateSize; ++i)
    if (!std::isnan(e[i])) worst = std::max(worst, std::fabs(y[i] - e[i]));
  return worst;
}

// Fourth order: halving the step divides the error by about 2⁴ = 16.
TEST(SeparateStep, ConvergesWithTheFourthOrder) {
  struct Case {
    std::string what;
    SeparateMotorModel model;
    double U;
    std::function<SeparateVector(double)> exact;
    SeparateVector start;
    double until;
  };
  SeparateMotorModel drive = rigidModel();
  const LinearDrive linear{1.0, drive.R, drive.T, drive.k.Tdv + drive.k.Tro, drive.k.Mc, drive.k.Kp};

  // The field alone, weakened towards iв.оп = 0.8 within the curve's segment from
  // (0.91, 0.73) to (1, 1): Ф' = (1 − (0.73 + s·(Ф − 0.91))/0.8)/Tв with s = 3,
  // an exponential towards Ф∞ = 0.91 + 0.07/3.
  SeparateMotorModel field = rigidModel();
  field.k.Mc = 0.0;
  field.fieldWeakening = true;
  field.k.ivopInverse = 1.0 / 0.8;
  field.k.Tv = 0.2;
  const double Finf = 0.91 + 0.07 / 3.0, rate = 3.0 / (0.8 * 0.2);
  auto fieldExact = [=](double t) {
    SeparateVector y;
    y.fill(std::nan(""));
    y[ix::F] = Finf + (1.0 - Finf) * std::exp(-rate * t);
    return y;
  };
  SeparateVector fieldStart{};
  fieldStart[ix::F] = 1.0;
  SeparateVector driveStart{};
  driveStart[ix::F] = 1.0;

  const std::vector<Case> cases = {
      {"armature and rigid mechanism", drive, 1.0, [=](double t) { return linear.at(t); }, driveStart, 0.5},
      {"weakened field", field, 0.0, fieldExact, fieldStart, 0.5},
  };
  for (const Case& c : cases) {
    const double e1 = largestError(c.model, c.U, 0.02, c.until, c.exact, c.start);
    const double e2 = largestError(c.model, c.U, 0.01, c.until, c.exact, c.start);
    const double e3 = largestError(c.model, c.U, 0.005, c.until, c.exact, c.start);
    EXPECT_GT(e3, 1e-13) << c.what << ": errors above rounding";
    EXPECT_NEAR(e1 / e2, 16.0, 3.0) << c.what;
    EXPECT_NEAR(e2 / e3, 16.0, 2.0) << c.what;
  }
}

TEST(SeparateStep, TimeGrowsByRepeatedAdditionOfTheStep) {
  SeparateMotorModel m = rigidModel();
  ModelInputs inputs;
  SeparateVector y{};
  y[ix::F] = 1.0;
  double t = 0.0, sum = 0.0;
  for (int n = 0; n < 1000; ++n) {
    integrateStep(m, inputs, t, y);
    sum += m.k.h;
    ASSERT_EQ(t, sum) << "step " << n + 1;
  }
}

// The sampled torque is Ф·I of the fourth evaluation (at Y0 + h·k3), not of the
// final state.
TEST(SeparateStep, AuxiliaryValuesAreThoseOfTheFourthEvaluation) {
  SeparateDriveRig rig;
  rig.prepare();
  rig.advance();
  SeparateMotorModel copy = rig.model;
  const SeparateVector y0 = rig.y;
  SeparateVector k{}, point = y0;
  SeparateAuxiliary aux;
  for (int stage = 0; stage < 3; ++stage) {
    evaluateDerivatives(copy, rig.inputs, point, k, aux);
    const double c = stage == 2 ? rig.model.k.h : rig.model.k.h / 2;
    for (std::size_t i = 0; i < separateStateSize; ++i) point[i] = y0[i] + k[i] * c;
  }
  integrateStep(rig.model, rig.inputs, rig.t, rig.y);
  EXPECT_EQ(rig.model.aux.M, point[ix::F] * point[ix::I]);
  EXPECT_NE(rig.model.aux.M, rig.y[ix::F] * rig.y[ix::I]);
}

TEST(SeparateDerivatives, LoadAndLossRules) {
  struct Case {
    std::string what;
    bool reactive;
    double Mc, Mxx, eta;
    BrakingMode braking;
    double W2;
    double expectMc, expectMp, expectMro;
  };
  const std::vector<Case> cases = {
      {"active load", false, 0.5, 0.1, 0.8, BrakingMode::Start, 1.0, 0.5, 0.1 + (0.5 - 0.1) * (1 - 0.8), 0.5 - (0.1 + (0.5 - 0.1) * (1 - 0.8))},
      {"active load drives when negative", false, -0.5, 0.0, 1.0, BrakingMode::Start, 0.0, -0.5, 0.0, -0.5},
      {"reactive load at rest", true, 0.5, 0.0, 1.0, BrakingMode::Start, 0.0, 0.0, 0.0, 0.0},
      {"reactive load, forward", true, -0.5, 0.0, 1.0, BrakingMode::Start, 0.2, 0.5, 0.0, 0.5},
      {"reactive load, backward", true, 0.5, 0.0, 1.0, BrakingMode::Start, -0.2, -0.5, 0.0, -0.5},
      {"braking", false, 0.5, 0.1, 0.8, BrakingMode::Braking, 1.0, 0.5, 0.1 + (0.5 + 0.1) * (1 - 0.8) / 0.8, 0.5 + 0.1 + (0.5 + 0.1) * (1 - 0.8) / 0.8},
      {"braking at efficiency 1", false, 0.5, 0.1, 1.0, BrakingMode::Braking, 1.0, 0.5, 0.1, 0.6},
  };
  for (const Case& c : cases) {
    SeparateMotorModel m = rigidModel();
    m.k.reactiveLoad = c.reactive;
    m.k.Mc = c.Mc;
    m.k.Mxx = c.Mxx;
    m.k.eta = c.eta;
    ModelInputs inputs;
    inputs.brakingMode = c.braking;
    SeparateVector y{}, dy{};
    y[ix::W2] = y[ix::W1] = c.W2;
    y[ix::F] = 1.0;
    SeparateAuxiliary aux;
    evaluateDerivatives(m, inputs, y, dy, aux);
    EXPECT_EQ(aux.Mc, c.expectMc) << c.what;
    EXPECT_DOUBLE_EQ(aux.Mp, c.expectMp) << c.what;
    EXPECT_DOUBLE_EQ(aux.Mro, c.expectMro) << c.what;
  }
}

// With Tc = 0 the elastic torque keeps its value, both speeds take the same
// derivative, and the losses change only Mро, not the motion.
TEST(SeparateDerivatives, RigidCouplingIgnoresLossesInTheMotion) {
  SeparateMotorModel a = rigidModel(), b = rigidModel();
  b.k.eta = 0.7;
  b.k.Mxx = 0.2;
  ModelInputs inputs;
  SeparateVector ya{0.1, 0.2, 0.33, 0.2, 0.0, 1.0}, yb = ya;
  double ta = 0.0, tb = 0.0;
  for (int n = 0; n < 50; ++n) {
    integrateStep(a, inputs, ta, ya);
    integrateStep(b, inputs, tb, yb);
  }
  EXPECT_EQ(ya, yb);
  EXPECT_EQ(ya[ix::M12], 0.33);
  EXPECT_EQ(ya[ix::W1], ya[ix::W2]);
  EXPECT_NE(a.aux.Mro, b.aux.Mro);
}

TEST(SeparateDerivatives, FieldMovesOnlyWhileWeakened) {
  SeparateMotorModel m = rigidModel();
  m.k.Tv = 0.0;  // not a divisor while the field is not weakened
  ModelInputs inputs;
  SeparateVector y{0.5, 0.5, 0.0, 0.5, 0.0, 0.9}, dy{};
  SeparateAuxiliary aux;
  evaluateDerivatives(m, inputs, y, dy, aux);
  EXPECT_EQ(dy[ix::F], 0.0);

  // Above iв.оp = 1 the lookup is held at the rated flux: a constant rate.
  m.fieldWeakening = true;
  m.k.Tv = 2.0;
  m.k.ivopInverse = 1.0 / 1.25;
  for (double F : {1.0, 1.1, 1.2}) {
    y[ix::F] = F;
    evaluateDerivatives(m, inputs, y, dy, aux);
    EXPECT_EQ(dy[ix::F], (1.0 - 1.0 / 1.25) / 2.0) << "flux " << F;
    EXPECT_EQ(aux.iv, 1.0) << "flux " << F;
    EXPECT_EQ(aux.M, F * y[ix::I]) << "flux " << F << ": the torque takes the unlimited flux";
  }
}

TEST(SeparateStep, ZeroDivisorsAreError11AndLeaveTheStateAsItWas) {
  struct Case {
    std::string what;
    std::function<void(SeparateMotorModel&, ModelInputs&)> set;
  };
  const std::vector<Case> cases = {
      {"R 0", [](SeparateMotorModel& m, ModelInputs&) { m.R = 0.0; }},
      {"R 0 and U 0", [](SeparateMotorModel& m, ModelInputs& in) { m.R = 0.0, in.supplyVoltage = 0.0; }},
      {"T 0", [](SeparateMotorModel& m, ModelInputs&) { m.T = 0.0; }},
      {"rigid, Tдв + Tро 0", [](SeparateMotorModel& m, ModelInputs&) { m.k.Tdv = 0.4, m.k.Tro = -0.4; }},
      {"elastic, Tдв 0", [](SeparateMotorModel& m, ModelInputs&) { m.k.Tc = 0.01, m.k.Tdv = 0.0; }},
      {"elastic, Tро 0", [](SeparateMotorModel& m, ModelInputs&) { m.k.Tc = 0.01, m.k.Tro = 0.0; }},
      {"Kп 0", [](SeparateMotorModel& m, ModelInputs&) { m.k.Kp = 0.0; }},
      {"weakening, Tв 0", [](SeparateMotorModel& m, ModelInputs&) { m.fieldWeakening = true, m.k.Tv = 0.0; }},
      {"braking, η 0", [](SeparateMotorModel& m, ModelInputs& in) { in.brakingMode = BrakingMode::Braking, m.k.eta = 0.0; }},
  };
  for (const Case& c : cases) {
    SeparateMotorModel m = rigidModel();
    ModelInputs inputs;
    c.set(m, inputs);
    SeparateVector y{0.1, 0.2, 0.0, 0.2, 0.3, 1.0};
    const SeparateVector before = y;
    double t = 0.25;
    EXPECT_EQ(errorOf([&] { integrateStep(m, inputs, t, y); }), errnum::divisionByZero) << c.what;
    EXPECT_EQ(y, before) << c.what;
    EXPECT_EQ(t, 0.25) << c.what;
  }
}

// A drive whose current runs away: every step either returns finite values or
// raises 6 leaving the last finite ones in place.
// A drive whose current runs away (a negative armature time constant makes it grow
// as e^(t/|T|)): every step either returns finite values or raises 6, leaving the
// last finite ones in place. With the figures, I² overflows first.
TEST(SeparateStep, OverflowIsError6BeforeAnythingNonFiniteIsReturned) {
  for (bool withFigures : {false, true}) {
    SeparateMotorModel m = rigidModel();
    m.k.Un = 220, m.k.In = 14, m.k.Mn = 20.86, m.k.W0 = 147.65;
    m.T = -0.01;
    ModelInputs inputs;
    SeparateVector y{};
    y[ix::F] = 1.0;
    double t = 0.0;
    RunFigures figures;
    int steps = 0, error = 0;
    bool inFigures = false;
    while (steps < 10000 && error == 0) {
      const SeparateVector lastY = y;
      const double lastT = t;
      const SeparateAuxiliary lastAux = m.aux;
      const RunFigures lastFigures = figures;
      error = errorOf([&] { integrateStep(m, inputs, t, y); });
      if (error != 0) {
        EXPECT_EQ(y, lastY);
        EXPECT_EQ(t, lastT);
        EXPECT_EQ(m.aux.M, lastAux.M);
        break;
      }
      for (double v : y) ASSERT_TRUE(std::isfinite(v)) << "step " << steps + 1;
      ASSERT_TRUE(std::isfinite(m.aux.M) && std::isfinite(m.aux.Mro)) << "step " << steps + 1;
      if (withFigures) {
        error = errorOf([&] { accumulateFigures(m, inputs, y, figures); });
        if (error != 0) {
          inFigures = true;
          EXPECT_EQ(figures.mechanicalEnergy, lastFigures.mechanicalEnergy);
          EXPECT_EQ(figures.currentSquaredTime, lastFigures.currentSquaredTime);
          break;
        }
        ASSERT_TRUE(std::isfinite(figures.mechanicalEnergy) && std::isfinite(figures.electricalEnergy) && std::isfinite(figures.currentSquaredTime) &&
                    std::isfinite(figures.addedResistanceCurrentSquaredTime) && std::isfinite(figures.efficiency))
            << "step " << steps + 1;
      }
      ++steps;
    }
    EXPECT_EQ(error, errnum::overflow) << "with figures " << withFigures;
    EXPECT_GT(steps, 100) << "with figures " << withFigures;
    EXPECT_EQ(inFigures, withFigures);
  }
}

TEST(SeparateFigures, ZeroCurrentInTheEfficiencyIsError11) {
  SeparateMotorModel m = rigidModel();
  ModelInputs inputs;
  SeparateVector y{};
  RunFigures figures;
  EXPECT_EQ(errorOf([&] { accumulateFigures(m, inputs, y, figures); }), errnum::divisionByZero);
  inputs.brakingMode = BrakingMode::Braking;  // braking takes no efficiency
  EXPECT_EQ(errorOf([&] { accumulateFigures(m, inputs, y, figures); }), 0);
  inputs.brakingMode = BrakingMode::Start;
  inputs.supplyVoltage = 0.0;
  EXPECT_EQ(errorOf([&] { accumulateFigures(m, inputs, y, figures); }), 0);
}

TEST(SeparateFigures, SumTheStepsIncrementsAndIkvROnlyOffTheNaturalResistance) {
  SeparateMotorModel m = rigidModel();
  m.k.Un = 220, m.k.In = 14, m.k.Mn = 20.86, m.k.W0 = 147.65, m.k.h = 0.002;
  m.k.Rd = 0.1;
  m.aux.M = 0.9, m.aux.Mc = 0.3, m.aux.Mro = 0.3;
  ModelInputs inputs;
  const SeparateVector y{0.8, 0.5, 0.0, 0.5, 0.0, 1.0};
  RunFigures f;
  f.mechanicalEnergy = 1.0, f.electricalEnergy = 2.0, f.currentSquaredTime = 3.0, f.addedResistanceCurrentSquaredTime = 4.0;
  m.R = 0.5;
  accumulateFigures(m, inputs, y, f);
  const double transmitted = 0.4 * (0.9 - 0.3) / (0.4 + 0.6) + 0.3;
  const double increment = 14 * (0.8 * 0.8 * 0.002 * 14);
  EXPECT_EQ(f.mechanicalEnergy, 1.0 + transmitted * 0.5 * 0.002 * 20.86 * 147.65);
  EXPECT_EQ(f.electricalEnergy, 2.0 + 1.0 * 0.8 * 0.002 * 220 * 14);
  EXPECT_EQ(f.efficiency, 0.3 / (0.8 * 1.0) * 0.5);
  EXPECT_EQ(f.currentSquaredTime, 3.0 + increment);
  EXPECT_EQ(f.addedResistanceCurrentSquaredTime, 4.0 + increment);
  m.R = m.k.Rd;
  accumulateFigures(m, inputs, y, f);
  EXPECT_EQ(f.currentSquaredTime, 3.0 + increment + increment);
  EXPECT_EQ(f.addedResistanceCurrentSquaredTime, 4.0 + increment);
  // A negative efficiency shows as 0.
  m.aux.Mro = -0.3;
  accumulateFigures(m, inputs, y, f);
  EXPECT_EQ(f.efficiency, 0.0);
}

}  // namespace
}  // namespace edrive
