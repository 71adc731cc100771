/*
 * Runs a drive calculation, saves it, disturbs it and restores it, then demands that the same
 * steps give exactly equal numbers. A state saved under one drive profile must also be refused by
 * a core of the other. Both tests move a core with stepOn() and compare it through seen(), which
 * flattens the readable values into one vector. A core needs its example set loaded and its
 * calculation prepared before it is stepped.
 */
#include "program/core_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prepare_calculation.h"
#include "engine/unattended_run.h"
#include "program/parameter_set.h"
#include "separate/model/separate_drive_profile.h"
#include "series/model/series_drive_profile.h"

namespace edrive {
namespace {

// What a step leaves to read: the readings (with the motor torque of the model's
// last evaluation), the stage, the resistance, the state and the figures.
std::vector<double> seen(const DriveCore& core) {
  const ModelReadings r = core.model->readings();
  const RunFigures& f = core.simulation.figures;
  std::vector<double> v = {r.t, r.I, r.W1, r.L, r.M12, r.W2, r.M, static_cast<double>(core.model->stage()),
                           core.model->resistance(), f.mechanicalEnergy, f.electricalEnergy, f.efficiency,
                           f.currentSquaredTime, f.addedResistanceCurrentSquaredTime};
  for (double y : core.model->state()) v.push_back(y);
  return v;
}

std::vector<std::vector<double>> stepOn(DriveCore& core, int count) {
  NoStageEvents events;
  std::vector<std::vector<double>> out;
  for (int k = 0; k < count; ++k) {
    // A replay can only compare equal if both passes make these calls in the same order; the row
    // is taken after the figures have been brought up to date with the step.
    core.model->advanceStage(events);
    core.model->integrateStep();
    core.model->accumulateFigures();
    out.push_back(seen(core));
  }
  return out;
}

TEST(CoreState, ACalculationTakenAndSetAgainGoesOnExactlyAsBefore) {
  for (const DriveProfile* profile : {&seriesDriveProfile(), &separateDriveProfile()}) {
    SCOPED_TRACE(std::string(profile->name));
    DriveCore core(*profile);
    loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
    ASSERT_EQ(prepareCalculation(core), Preparation::go);
    stepOn(core, 3000);  // past the first stage switches
    // The saved state must not follow the core: 2000 further steps and 100 under another load run
    // before it is used.
    const CoreState taken = saveCoreState(core);
    const std::vector<double> atTaking = seen(core);
    const auto first = stepOn(core, 2000);

    // Another load in between, with the model's constants prepared for it.
    core.parameters.entry[static_cast<std::size_t>(profile->staticTorqueEntry)] *= 2;
    ASSERT_EQ(core.model->prepare(), Preparation::go);
    stepOn(core, 100);

    // The doubled entry is not put back by hand. Equal readings right after the restore could hide
    // a constant left from the other load, so the 2000 steps are replayed as well.
    ASSERT_TRUE(restoreCoreState(core, taken));
    EXPECT_EQ(seen(core), atTaking);
    EXPECT_EQ(stepOn(core, 2000), first);
  }
}

TEST(CoreState, AStateOfTheOtherProgramIsRefusedAndChangesNothing) {
  DriveCore series(seriesDriveProfile());
  DriveCore separate(separateDriveProfile());
  loadExampleSet(separate.parameters, separate.inputs, separate.staticTorqueLine, separate.drive);
  ASSERT_EQ(prepareCalculation(separate), Preparation::go);
  const CoreState other = saveCoreState(separate);

  loadExampleSet(series.parameters, series.inputs, series.staticTorqueLine, series.drive);
  ASSERT_EQ(prepareCalculation(series), Preparation::go);
  stepOn(series, 10);
  const std::vector<double> before = seen(series);
  EXPECT_FALSE(restoreCoreState(series, other));
  EXPECT_EQ(seen(series), before);
  // Asks the model directly, so its own refusal is tested apart from that of restoreCoreState().
  EXPECT_FALSE(series.model->setOwnState(other.model));
}

}  // namespace
}  // namespace edrive
