/*
 * Describes the series drive as one constant table: which entry plays which part, the menu lines
 * for both load kinds, the example data and the factory that creates the model. seriesDriveProfile
 * hands that table out, and the run preparation passes it to loadKindOf to read the load kind. The
 * example set gives kneeCount 10 with ten non-zero pairs, as prepareCurve refuses a zero current
 * or speed among the counted points.
 */
#include "series/model/series_drive_profile.h"

#include "series/model/series_drive_model.h"
#include "series/model/series_entries.h"
#include "series/model/series_entry_fields.h"
#include "series/model/series_mode_fields.h"
#include "series/model/series_entry_lines.h"

namespace edrive {

namespace {

using namespace seriesEntry;

// The leading 10 is the number of the staticTorque entry. The dots are fewer in the reactive line
// to make up for its longer word, so both lines come out equally wide.
constexpr TextView activeLine =
    "10.Момент статический активный, Н*м ..............."_cp;
constexpr TextView reactiveLine =
    "10.Момент статический реактивный, Н*м ............."_cp;

// F4: a 64.4 rad/s, 125 A, 220 V motor with a ten-point natural characteristic.
constexpr ExampleValue exampleSet[] = {
    {ratedSpeed, 64.4},
    {ratedCurrent, 125},
    {ratedTorque, 375},
    {ratedVoltage, 220},
    {fixedResistance, 0.1},
    {startResistance1, 0.92},
    {startResistance2, 0.66},
    {startResistance3, 1.51},
    {brakeResistance, 0.78},
    {staticTorque, 166.7},
    {noLoadTorque, 10},
    {transmissionEfficiency, 1},
    {motorTimeConstant, 0.34},
    {elasticTimeConstant, 0.00002},
    {memberTimeConstant, 3.15},
    {armatureTimeConstant, 0.04},
    {pathConstant, 0.01552},
    {integrationStep, 0.002},
    {transientTime, 20},
    {loadKind, 1},
    {switchSpeed(1), 15},
    {switchSpeed(2), 30},
    {switchSpeed(3), 1000},
    {stageTime(1), 0},
    {stageTime(2), 0},
    {stageTime(3), 0},
    {kneeCount, 10},
    {kneeCurrent(1), 0.3},  {kneeSpeed(1), 2.2},
    {kneeCurrent(2), 0.4},  {kneeSpeed(2), 1.7},
    {kneeCurrent(3), 0.5},  {kneeSpeed(3), 1.45},
    {kneeCurrent(4), 0.6},  {kneeSpeed(4), 1.25},
    {kneeCurrent(5), 0.7},  {kneeSpeed(5), 1.15},
    {kneeCurrent(6), 0.8},  {kneeSpeed(6), 1.1},
    {kneeCurrent(7), 1.0},  {kneeSpeed(7), 1.0},
    {kneeCurrent(8), 1.2},  {kneeSpeed(8), 0.9},
    {kneeCurrent(9), 1.6},  {kneeSpeed(9), 0.8},
    {kneeCurrent(10), 2.0}, {kneeSpeed(10), 0.75},
};

// Designated initializers have to follow the declaration order of DriveProfile. stateScaleEntries
// goes by the state order I, W1, L, M12, W2; the path has 0 there, which is no entry number, since
// those start at 1.
constexpr DriveProfile profile{
    .name = "TULEM-98",
    .entryCount = count,
    .entryLines = seriesEntryLines,
    .staticTorqueEntry = staticTorque,
    .loadKindEntry = loadKind,
    .switchingControlEntry = switchingControl,
    .otherLoadKind = LoadKind::Active,
    .otherSwitchingControl = SwitchingControl::BySpeed,
    .activeTorqueLine = activeLine,
    .reactiveTorqueLine = reactiveLine,
    .exampleSet = exampleSet,
    .stepDelays = {0, 300, 30000},
    .sampleColumns = 535,
    .entryFields = seriesEntryFields,
    .runModes = seriesRunModes,
    .keepsStateScale = true,
    .stateScaleEntries = {ratedCurrent, ratedSpeed, 0, ratedTorque, ratedSpeed},
    .loadResetsStage = false,
    .ratedCurrentEntry = ratedCurrent,
    .ratedTorqueEntry = ratedTorque,
    .speedBaseEntry = ratedSpeed,
    .elasticTimeConstantEntry = elasticTimeConstant,
    .memberTimeConstantEntry = memberTimeConstant,
    .integrationStepEntry = integrationStep,
    .transientTimeEntry = transientTime,
    .restStartsOnStageOne = true,
    .makeModel = &makeSeriesDriveModel,
};

}  // namespace

// The table has static storage duration, so the reference stays valid and callers share one
// object.
const DriveProfile& seriesDriveProfile() { return profile; }

}  // namespace edrive
