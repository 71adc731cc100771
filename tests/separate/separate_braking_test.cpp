// Braking continued from the end of a start: the state of the start is taken over
// and the drive is brought to rest on Rт, dynamically (U = 0) or by counter-current
// (U = −1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/separate_drive_rig.h"
#include "separate/model/separate_entries.h"

namespace edrive {
namespace {

using namespace separateEntry;
using testing::SeparateDriveRig;
namespace ix = separateIndex;

// The example start, run to its steady state on the natural characteristic.
void runStartToSteadyState(SeparateDriveRig& rig) {
  rig.prepare();
  for (int n = 0; n < 4000; ++n) rig.pass();
  ASSERT_EQ(rig.inputs.stage, 4);
  ASSERT_EQ(rig.stages.switches, 3);
}

TEST(SeparateBraking, ContinuedFromAStartEndComesToRestAsTheRigidDriveWould) {
  struct Case {
    std::string what;
    double U;
  };
  for (const Case& c : std::vector<Case>{{"dynamic", 0.0}, {"counter-current", -1.0}}) {
    SeparateDriveRig rig;
    runStartToSteadyState(rig);
    const SeparateVector start = rig.y;
    const double tStart = rig.t;
    const RunFigures figuresAtStart = rig.figures;

    rig.selectBraking(c.U);
    int passes = 0;
    double leastCurrent = rig.y[ix::I];
    while (passes < 20000 && rig.y[ix::W2] > 0.0) {
      rig.pass();
      ++passes;
      leastCurrent = std::min(leastCurrent, rig.y[ix::I]);
    }
    ASSERT_LE(rig.y[ix::W2], 0.0) << c.what;
    EXPECT_EQ(rig.inputs.stage, 6) << c.what;
    EXPECT_EQ(rig.stages.switches, 3) << c.what << ": braking reports no switch";
    EXPECT_EQ(rig.model.R, rig.model.k.Rt) << c.what;
    EXPECT_EQ(rig.y[ix::F], 1.0) << c.what << ": the flux keeps its value";
    EXPECT_EQ(rig.y[ix::M12], start[ix::M12]) << c.what << ": rigid coupling";
    EXPECT_EQ(rig.y[ix::W1], rig.y[ix::W2]) << c.what;
    EXPECT_GT(rig.y[ix::L], start[ix::L]) << c.what;
    EXPECT_LT(leastCurrent, -0.25) << c.what << ": the current reverses";
    EXPECT_EQ(rig.figures.efficiency, 0.0) << c.what;
    EXPECT_NEAR(rig.t, tStart + passes * rig.model.k.h, 1e-9) << c.what << ": the time carries on";
    if (c.U == 0.0)
      EXPECT_EQ(rig.figures.electricalEnergy, figuresAtStart.electricalEnergy) << c.what << ": no energy from the supply";
    else
      EXPECT_GT(rig.figures.electricalEnergy, figuresAtStart.electricalEnergy) << c.what;

    // With the armature's inductance neglected, (Tдв + Tро)·dω/dt = (U − ω)/Rт − Mс
    // at full field: ω falls exponentially with τ = (Tдв + Tро)·Rт towards
    // ω∞ = U − Mс·Rт and passes zero at τ·ln((ωs − ω∞) / −ω∞).
    const SeparateCoefficients& k = rig.model.k;
    const double tau = (k.Tdv + k.Tro) * k.Rt;
    const double wInf = c.U - k.Mc * k.Rt;
    const double expected = tau * std::log((start[ix::W2] - wInf) / -wInf);
    EXPECT_NEAR(passes * k.h, expected, 0.005 * expected) << c.what;
  }
}

TEST(SeparateBraking, CounterCurrentStopsSoonerThanDynamic) {
  SeparateDriveRig dynamic, counter;
  runStartToSteadyState(dynamic);
  runStartToSteadyState(counter);
  dynamic.selectBraking(0.0);
  counter.selectBraking(-1.0);
  EXPECT_LT(counter.brakeToRest(20000), dynamic.brakeToRest(20000));
}

// With no start before it, a braking has neither flux nor speed: the motor makes
// no torque and the active load turns the working member backwards at once.
TEST(SeparateBraking, FromRestStopsAfterTheFirstStep) {
  SeparateDriveRig rig;
  rig.prepare();
  rig.selectBraking(0.0);
  EXPECT_EQ(rig.brakeToRest(100), 1);
  EXPECT_EQ(rig.model.aux.M, 0.0);
  EXPECT_EQ(rig.y[ix::F], 0.0);
}

TEST(SeparateBraking, FieldWeakeningBegunInTheStartGoesOnWhileBraking) {
  SeparateDriveRig rig;
  rig.parameters.switchingControl = SwitchingControl::ByTime;
  for (int n : {stageTime(1), stageTime(2), stageTime(3), weakeningTime}) rig.entry(n) = 0.0;
  rig.entry(weakenedFieldCurrent) = 0.8;
  rig.prepare();
  for (int n = 0; n < 1000; ++n) rig.pass();
  ASSERT_TRUE(rig.model.fieldWeakening);
  const double F = rig.y[ix::F];
  ASSERT_LT(F, 1.0);

  rig.selectBraking(0.0);
  for (int n = 0; n < 100; ++n) rig.pass();
  EXPECT_TRUE(rig.model.fieldWeakening);
  EXPECT_LT(rig.y[ix::F], F);
}

}  // namespace
}  // namespace edrive
