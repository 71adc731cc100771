/*
 * Checks how drive parameters become per-unit constants and how a model is put back to its start.
 * The preparation tests begin with the example set, altered where a case needs it, and end in
 * acceptance, refusal or a runtime error. After a refusal or a division by zero they look for
 * constants planted beforehand, because a failed preparation must leave the earlier ones in place.
 */
#include "separate/model/separate_preparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/separate_drive_rig.h"
#include "text/runtime_error.h"
#include "separate/model/separate_entries.h"

namespace edrive {
namespace {

using namespace separateEntry;
using testing::separateExampleParameters;

void setEntry(DriveParameters& p, int n, double v) { p.entry[static_cast<std::size_t>(n)] = v; }

// Gives the number of the RuntimeError that f throws, or 0 when f returns normally. Other
// exceptions pass through and fail the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(PrepareSeparateModel, ConvertsTheExampleSetToPerUnit) {
  SeparateMotorModel model;
  ASSERT_EQ(prepareSeparateModel(separateExampleParameters(), model), SeparatePreparation::accepted);
  const SeparateCoefficients& k = model.k;
  // The base resistance is rated voltage over rated current, about 15.71, so R1 = 10.6 becomes
  // about 0.675. The expected values repeat the divisions instead of giving rounded decimals
  // because EXPECT_EQ compares doubles exactly.
  const double Rb = 220.0 / 14.0;
  EXPECT_EQ(k.Rb, Rb);
  EXPECT_EQ(k.Mc, 16.1 / 20.86);
  EXPECT_EQ(k.Mxx, 0.0);
  EXPECT_EQ(k.eta, 1.0);
  EXPECT_EQ(k.ivopInverse, 1.0);
  EXPECT_FALSE(k.reactiveLoad);
  EXPECT_EQ(k.R1, 10.6 / Rb);
  EXPECT_EQ(k.R2, 6.1 / Rb);
  EXPECT_EQ(k.R3, 3.5 / Rb);
  EXPECT_EQ(k.Rd, 2.02 / Rb);
  EXPECT_EQ(k.Rt, 54.1 / Rb);
  // With the inductance unchanged, the time constant falls as the resistance rises: 0.018 s at
  // 2.02 becomes about 0.0034 s at 10.6.
  EXPECT_EQ(k.T1, 0.018 * 2.02 / 10.6);
  EXPECT_EQ(k.T2, 0.018 * 2.02 / 6.1);
  EXPECT_EQ(k.T3, 0.018 * 2.02 / 3.5);
  EXPECT_EQ(k.Tt, 0.018 * 2.02 / 54.1);
  EXPECT_EQ(k.Tya, 0.018);
  EXPECT_EQ(k.W1, 63.3 / 147.65);
  EXPECT_EQ(k.W3, 118.5 / 147.65);
  EXPECT_EQ(k.Wop, 200 / 147.65);
  EXPECT_GT(k.Wop, 1.0);  // above the ideal no-load speed: no field weakening by speed
  EXPECT_EQ(k.Tdv, 0.53);
  EXPECT_EQ(k.Tro, 0.18);
  EXPECT_EQ(k.h, 0.001);
  EXPECT_EQ(k.Kp, 0.01);
  EXPECT_EQ(k.Tpp, 10.0);
  EXPECT_EQ(k.k, 50.0);
  EXPECT_EQ(k.Un, 220.0);
  EXPECT_EQ(k.W0, 147.65);
}

// The first failing check decides, and none of them changes the model.
TEST(PrepareSeparateModel, RefusesMissingRatedValuesAndTimesInOrder) {
  struct Case {
    std::string what;
    std::vector<std::pair<int, double>> entries;
    SeparatePreparation expected;
  };
  // The negative voltage and no-load speed pass because only zero is refused there, while h must
  // be above zero. The motor and member time constants are checked only with an elastic coupling;
  // with the example's rigid one both may be zero.
  const std::vector<Case> cases = {
      {"Uн 0", {{ratedVoltage, 0}}, SeparatePreparation::notAllParameters},
      {"Iн 0", {{ratedCurrent, 0}}, SeparatePreparation::notAllParameters},
      {"Mн 0", {{ratedTorque, 0}}, SeparatePreparation::notAllParameters},
      {"ω0 0", {{noLoadSpeed, 0}}, SeparatePreparation::notAllParameters},
      {"negative rated values pass", {{ratedVoltage, -220}, {noLoadSpeed, -147.65}}, SeparatePreparation::accepted},
      {"h 0", {{integrationStep, 0}}, SeparatePreparation::notAllParameters},
      {"h negative", {{integrationStep, -0.001}}, SeparatePreparation::notAllParameters},
      {"Tпп 0", {{transientTime, 0}}, SeparatePreparation::notAllParameters},
      {"Tя 0", {{armatureTimeConstant, 0}}, SeparatePreparation::notAllParameters},
      {"Kп negative", {{pathConstant, -0.01}}, SeparatePreparation::notAllParameters},
      {"elastic, Tдв 0", {{elasticTimeConstant, 0.001}, {motorTimeConstant, 0}}, SeparatePreparation::notAllParameters},
      {"elastic, Tро negative", {{elasticTimeConstant, 0.001}, {memberTimeConstant, -1}},
       SeparatePreparation::notAllParameters},
      {"rigid, Tдв and Tро 0", {{motorTimeConstant, 0}, {memberTimeConstant, 0}}, SeparatePreparation::accepted},
      {"Tв 0", {{fieldTimeConstant, 0}}, SeparatePreparation::accepted},
      {"Rт 0", {{brakeResistance, 0}}, SeparatePreparation::accepted},
      // The checks come before the conversion, whose zero divisors are errors.
      {"Uн 0 and R1 0", {{ratedVoltage, 0}, {startResistance(1), 0}}, SeparatePreparation::notAllParameters},
      {"Kп 0 and iв.оп 0", {{pathConstant, 0}, {weakenedFieldCurrent, 0}}, SeparatePreparation::notAllParameters},
  };
  for (const Case& c : cases) {
    DriveParameters p = separateExampleParameters();
    for (auto [n, v] : c.entries) setEntry(p, n, v);
    SeparateMotorModel model;
    model.k.Mc = 123.0;  // of an earlier preparation
    EXPECT_EQ(prepareSeparateModel(p, model), c.expected) << c.what;
    if (c.expected == SeparatePreparation::notAllParameters) {
      EXPECT_EQ(model.k.Mc, 123.0) << c.what;
    }
  }
}

TEST(PrepareSeparateModel, ZeroStageResistanceOrWeakenedFieldCurrentIsDivisionByZero) {
  // Each of these is a divisor in the conversion: the stage resistances for T1 to T3, the weakened
  // field current for its inverse. The checks let zero through, so the division itself reports it.
  for (int n : {startResistance(1), startResistance(2), startResistance(3), weakenedFieldCurrent}) {
    DriveParameters p = separateExampleParameters();
    setEntry(p, n, 0.0);
    SeparateMotorModel model;
    model.k.Tt = 0.5;
    EXPECT_EQ(errorOf([&] { prepareSeparateModel(p, model); }), errnum::divisionByZero) << "entry " << n;
    EXPECT_EQ(model.k.Tt, 0.5) << "entry " << n << ": nothing changed";
    // The example's h is 0.001, so the default 0 here shows that it was not stored before the
    // error.
    EXPECT_EQ(model.k.h, 0.0) << "entry " << n << ": nothing changed";
  }
}

TEST(PrepareSeparateModel, ZeroBrakingResistanceKeepsTheBrakingTimeConstant) {
  SeparateMotorModel model;
  DriveParameters p = separateExampleParameters();
  ASSERT_EQ(prepareSeparateModel(p, model), SeparatePreparation::accepted);
  const double Tt = model.k.Tt;
  setEntry(p, brakeResistance, 0.0);
  // Doubling this entry would double Tt if it were recalculated, so an equal Tt shows that the
  // division was left out. Both calls need the same model, since the value kept is the one from
  // the first.
  setEntry(p, armatureTimeConstant, 0.036);
  ASSERT_EQ(prepareSeparateModel(p, model), SeparatePreparation::accepted);
  EXPECT_EQ(model.k.Rt, 0.0);
  EXPECT_EQ(model.k.Tt, Tt);
  EXPECT_EQ(model.k.Tya, 0.036);
}

TEST(PrepareSeparateModel, ConversionThatOverflowsIsError6) {
  DriveParameters p = separateExampleParameters();
  // The speed ratio would be 1e300 / 1e-300 = 1e600, beyond the largest double of about 1.8e308;
  // it must end in an error and not in a stored infinity.
  setEntry(p, noLoadSpeed, 1e-300);
  setEntry(p, switchSpeed(1), 1e300);
  SeparateMotorModel model;
  EXPECT_EQ(errorOf([&] { prepareSeparateModel(p, model); }), errnum::overflow);
}

TEST(PrepareSeparateModel, LoadKindTwoIsReactive) {
  for (auto [kind, reactive] : std::vector<std::pair<double, bool>>{{1, false}, {2, true}, {0, false}, {3, false}}) {
    DriveParameters p = separateExampleParameters();
    setEntry(p, loadKind, kind);
    SeparateMotorModel model;
    ASSERT_EQ(prepareSeparateModel(p, model), SeparatePreparation::accepted);
    EXPECT_EQ(model.k.reactiveLoad, reactive) << "load kind " << kind;
  }
}

TEST(RestartSeparateModel, ZeroesTheStateAndTimeAndStartsOnStageOneWithFullField) {
  SeparateMotorModel model;
  model.fieldWeakening = true;
  ModelInputs inputs;
  inputs.stage = 6;
  inputs.supplyVoltage = -1;
  double t = 3.5;
  SeparateVector y{1, 2, 3, 4, 5, 0.8};
  restartSeparateModel(model, inputs, t, y);
  EXPECT_EQ(t, 0.0);
  // The flux, 0.8 as the last value above, goes to zero with the rest; full field means only that
  // the weakening flag is cleared.
  EXPECT_EQ(y, SeparateVector{});
  EXPECT_EQ(inputs.stage, 1);
  EXPECT_FALSE(model.fieldWeakening);
  EXPECT_EQ(inputs.supplyVoltage, -1.0) << "the mode stays as the screens set it";
}

}  // namespace
}  // namespace edrive
