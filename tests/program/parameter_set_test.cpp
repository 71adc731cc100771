/*
 * Checks how a parameter set gets its values and how the fields that depend on them follow, after
 * initialisation, after loading an example set and after entries were loaded. These tests start
 * from Fresh, overwrite some fields with telltale values, call one function and read back what
 * changed and what stayed. The other tests are tables for the small functions that turn an entry
 * or a level into a line text, a delay, a switching control or a load kind. Entries count from 1
 * and are indexed by their own number.
 */
#include "program/parameter_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "separate/model/separate_drive_profile.h"
#include "series/model/series_drive_profile.h"

namespace edrive {
namespace {

// Everything one profile's set consists of, just initialised. The profile is held by reference and
// must outlive the object. The line is set separately because initialiseDriveParameters() is not
// given it.
struct Fresh {
  explicit Fresh(const DriveProfile& p) : profile(p) {
    initialiseDriveParameters(parameters, model, run, profile);
    line = profile.activeTorqueLine;
  }
  const DriveProfile& profile;
  DriveParameters parameters;
  ModelInputs model;
  RunSettings run;
  TextView line;
};

TEST(ParameterSet, StartsAtZeroButTheChoicesInStartMode) {
  for (const DriveProfile* profile : {&seriesDriveProfile(), &separateDriveProfile()}) {
    Fresh f(*profile);
    SCOPED_TRACE(std::string(profile->name));
    EXPECT_EQ(f.parameters.entryCount, profile->entryCount);
    for (int n = 1; n <= profile->entryCount; ++n) {
      // Only the load kind and the switching control start at 1, which are entries 20 and 70 in
      // tulem-98; a zero there would name neither of their two choices.
      double expected = n == profile->loadKindEntry || n == profile->switchingControlEntry ? 1 : 0;
      EXPECT_EQ(f.parameters.entry[static_cast<std::size_t>(n)], expected) << "entry " << n;
    }
    EXPECT_EQ(f.parameters.operatingMode, 1);
    EXPECT_EQ(f.parameters.brakingKind, 1);
    EXPECT_EQ(f.parameters.switchingControl, SwitchingControl::BySpeed);
    EXPECT_EQ(f.model.supplyVoltage, 1.0);
    EXPECT_EQ(f.model.brakingMode, BrakingMode::Start);
    EXPECT_EQ(f.model.fluxMode, FluxMode::ArmatureCurrent);
    EXPECT_EQ(f.model.stage, 1);
    // Scale 3 starts at 1, while scale 1 follows an entry that is still zero.
    EXPECT_EQ(f.parameters.stateScale[3], 1.0);
    EXPECT_EQ(f.parameters.stateScale[1], 0.0);
    EXPECT_EQ(f.run.speedLevel, 1);
    EXPECT_EQ(f.run.stepDelay, 0);
    EXPECT_FALSE(f.run.stopPathArmed);
    EXPECT_FALSE(f.run.stopTimeArmed);
    EXPECT_EQ(f.run.listingStep, 0);
    EXPECT_FALSE(f.parameters.initialStateEntered);
  }
}

TEST(ParameterSet, ExampleSetOfTulemKeepsTheUnlistedEntriesAndLeavesBraking) {
  Fresh f(seriesDriveProfile());
  // Marks each entry with its own negative number, so that one still holding -n afterwards was not
  // written by the example set.
  for (int n = 1; n <= 70; ++n) f.parameters.entry[static_cast<std::size_t>(n)] = -n;
  f.parameters.operatingMode = 2;
  // Each value checked below differs from its start value, so the return to start mode is seen to
  // come from the load.
  f.model = {-1.0, BrakingMode::Braking, 5, FluxMode::ExcitationCurrent, 0.5};
  f.line = seriesDriveProfile().reactiveTorqueLine;
  loadExampleSet(f.parameters, f.model, f.line, f.profile);

  const auto& e = f.parameters.entry;
  EXPECT_EQ(e[1], 64.4);
  EXPECT_EQ(e[14], 0.00002);
  EXPECT_EQ(e[17], 0.01552);
  EXPECT_EQ(e[19], 20);
  EXPECT_EQ(e[20], 1);
  EXPECT_EQ(e[23], 1000);
  EXPECT_EQ(e[26], 0);
  EXPECT_EQ(e[29], 10);
  EXPECT_EQ(e[30], 0.3);
  EXPECT_EQ(e[59], 0.75);
  for (int n : {27, 28, 40, 49, 60, 69, 70}) EXPECT_EQ(e[static_cast<std::size_t>(n)], -n) << "entry " << n;
  EXPECT_TRUE(f.line == seriesDriveProfile().activeTorqueLine);
  // Scales 1, 2 and 4 follow entries 2, 1 and 3; scale 5 shows the same 64.4 as scale 2.
  EXPECT_EQ(f.parameters.stateScale[1], 125);
  EXPECT_EQ(f.parameters.stateScale[2], 64.4);
  EXPECT_EQ(f.parameters.stateScale[4], 375);
  EXPECT_EQ(f.parameters.stateScale[5], 64.4);
  EXPECT_EQ(f.parameters.operatingMode, 1);
  EXPECT_EQ(f.model.supplyVoltage, 1.0);
  EXPECT_EQ(f.model.brakingMode, BrakingMode::Start);
  EXPECT_EQ(f.model.fluxMode, FluxMode::ArmatureCurrent);
  EXPECT_EQ(f.model.stage, 1);
}

TEST(ParameterSet, ExampleSetOfKasinKeepsLoadKindAndSwitching) {
  Fresh f(separateDriveProfile());
  // Neither 2 is a start value, and the reactive line set below goes with them, so a load that
  // reset any of the three would be noticed.
  f.parameters.entry[31] = 2;
  f.parameters.entry[32] = 2;
  f.line = separateDriveProfile().reactiveTorqueLine;
  loadExampleSet(f.parameters, f.model, f.line, f.profile);
  EXPECT_EQ(f.parameters.entry[4], 147.65);
  EXPECT_EQ(f.parameters.entry[22], 54.1);
  EXPECT_EQ(f.parameters.entry[26], 200);
  EXPECT_EQ(f.parameters.entry[31], 2);
  EXPECT_EQ(f.parameters.entry[32], 2);
  EXPECT_TRUE(f.line == separateDriveProfile().reactiveTorqueLine);
  EXPECT_EQ(f.parameters.stateScale[1], 0.0);  // kasin-98 keeps no display factors
}

TEST(ParameterSet, StaticTorqueLineFollowsOnlyOneAndTwo) {
  const DriveProfile& p = seriesDriveProfile();
  // Exactly 1 selects the active line and exactly 2 the reactive one; any other number keeps the
  // line that is present. Rows 1 and 2 begin with the opposite line so that the change shows. 1.5
  // is not cut to 1: with the reactive line present, it stays reactive.
  struct Case {
    double loadKind;
    TextView present, expected;
  } cases[] = {
      {1, p.reactiveTorqueLine, p.activeTorqueLine},
      {2, p.activeTorqueLine, p.reactiveTorqueLine},
      {0, p.reactiveTorqueLine, p.reactiveTorqueLine},
      {3, p.activeTorqueLine, p.activeTorqueLine},
      {1.5, p.reactiveTorqueLine, p.reactiveTorqueLine},
      {-1, p.reactiveTorqueLine, p.reactiveTorqueLine},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(staticTorqueLineText(p, c.loadKind, c.present) == c.expected) << "load kind " << c.loadKind;
}

TEST(ParameterSet, StepDelaysByLevel) {
  // Level 2 is where the programs differ, 300 against 500. Levels outside 1 to 3, here 0 and 4,
  // give no delay.
  struct Case {
    const DriveProfile& profile;
    int level;
    long expected;
  } cases[] = {
      {seriesDriveProfile(), 1, 0},     {seriesDriveProfile(), 2, 300},     {seriesDriveProfile(), 3, 30000},
      {separateDriveProfile(), 1, 0},   {separateDriveProfile(), 2, 500},   {separateDriveProfile(), 3, 30000},
      {seriesDriveProfile(), 0, 0},     {separateDriveProfile(), 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepDelayFor(c.profile, c.level), c.expected) << c.profile.name << " level " << c.level;
}

TEST(ParameterSet, SwitchingControlIsTheWholePartOfItsEntry) {
  // The fraction is dropped towards zero, so -1.5 gives -1, not -2. The limits apply to the whole
  // part: 32767.9 still gives 32767, but 32768 gives no value. NaN and 1e300 have to be turned
  // away before any conversion, because converting a double that does not fit an int is undefined
  // in C++.
  struct Case {
    double entry;
    std::optional<int> expected;
  } cases[] = {
      {1, 1}, {2, 2}, {2.9, 2}, {-1.5, -1}, {0, 0}, {32767.9, 32767}, {-32768, -32768},
      {32768, std::nullopt}, {1e300, std::nullopt}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(switchingControlOf(c.entry), c.expected) << "entry " << c.entry;
}

// 1 and 2 mean the same in both programs; any other number is each program's own:
// tulem-98 switches by speed, kasin-98 ends every stage at its first call.
TEST(ParameterSet, LoadedSwitchingControlIsNamedByTheProgram) {
  using enum SwitchingControl;
  // The whole part decides: 2.9 counts as 2 and switches by time, 1.5 counts as 1 and switches by
  // speed. With 0, 3 and -2 the two programs part ways.
  struct Case {
    double entry;
    SwitchingControl tulem, kasin;
  } cases[] = {
      {1, BySpeed, BySpeed}, {2, ByTime, ByTime}, {2.9, ByTime, ByTime}, {1.5, BySpeed, BySpeed},
      {0, BySpeed, AtOnce},  {3, BySpeed, AtOnce}, {-2, BySpeed, AtOnce},
  };
  for (const Case& c : cases) {
    Fresh tulem(seriesDriveProfile());
    // A fresh set already switches by speed, so another value is put in first to show that the
    // load really writes BySpeed.
    tulem.parameters.switchingControl = AtOnce;
    tulem.parameters.entry[70] = c.entry;
    followLoadedEntries(tulem.parameters, tulem.model, tulem.line, tulem.profile);
    EXPECT_EQ(tulem.parameters.switchingControl, c.tulem) << "tulem-98 entry " << c.entry;

    Fresh kasin(separateDriveProfile());
    kasin.parameters.entry[32] = c.entry;
    followLoadedEntries(kasin.parameters, kasin.model, kasin.line, kasin.profile);
    EXPECT_EQ(kasin.parameters.switchingControl, c.kasin) << "kasin-98 entry " << c.entry;
  }
}

TEST(ParameterSet, OnlyTwoMakesTheLoadReactive) {
  for (const DriveProfile* profile : {&seriesDriveProfile(), &separateDriveProfile()})
    for (double entry : {1.0, 2.0, 0.0, 3.0, 1.5, 2.5, -2.0})
      EXPECT_EQ(loadKindOf(*profile, entry), entry == 2.0 ? LoadKind::Reactive : LoadKind::Active)
          << profile->name << " entry " << entry;
}

TEST(ParameterSet, LoadedEntriesBringTheDependentFieldsAlong) {
  Fresh tulem(seriesDriveProfile());
  // Three different numbers, so that a mix-up between the scales would show: entry 2 gives scale 1
  // its 100, entry 1 gives scale 2 its 50, and entry 3 gives scale 4 its 300.
  tulem.parameters.entry[1] = 50;
  tulem.parameters.entry[2] = 100;
  tulem.parameters.entry[3] = 300;
  tulem.parameters.entry[20] = 2;
  tulem.parameters.entry[70] = 2;
  // Puts the set in the middle of braking. Following the entries must bring back start mode, its
  // voltage and its flux mode.
  tulem.parameters.operatingMode = 2;
  tulem.parameters.brakingKind = 3;
  tulem.parameters.excitationCurrent = 7;
  tulem.model = {0.0, BrakingMode::Braking, 5, FluxMode::ExcitationCurrent, 0.07};
  followLoadedEntries(tulem.parameters, tulem.model, tulem.line, tulem.profile);
  EXPECT_TRUE(tulem.line == seriesDriveProfile().reactiveTorqueLine);
  EXPECT_EQ(tulem.parameters.stateScale[1], 100);
  EXPECT_EQ(tulem.parameters.stateScale[2], 50);
  EXPECT_EQ(tulem.parameters.stateScale[4], 300);
  EXPECT_EQ(tulem.parameters.switchingControl, SwitchingControl::ByTime);
  EXPECT_EQ(tulem.parameters.operatingMode, 1);
  EXPECT_EQ(tulem.model.supplyVoltage, 1.0);
  EXPECT_EQ(tulem.model.brakingMode, BrakingMode::Start);
  EXPECT_EQ(tulem.model.fluxMode, FluxMode::ArmatureCurrent);
  EXPECT_EQ(tulem.model.stage, 5);  // tulem-98 leaves the stage to the next preparation
  // The braking kind and the excitation current outlast the return to start mode; only the choice
  // of mode is reset, not the settings made for braking.
  EXPECT_EQ(tulem.parameters.brakingKind, 3);
  EXPECT_EQ(tulem.parameters.excitationCurrent, 7);

  Fresh kasin(separateDriveProfile());
  // Stage 6 makes the reset visible: in kasin-98 following the entries itself returns the stage to
  // 1.
  kasin.model.stage = 6;
  kasin.parameters.entry[32] = 2;
  followLoadedEntries(kasin.parameters, kasin.model, kasin.line, kasin.profile);
  EXPECT_EQ(kasin.model.stage, 1);
  EXPECT_EQ(kasin.parameters.switchingControl, SwitchingControl::ByTime);
}

}  // namespace
}  // namespace edrive
