/*
 * Describes the separately excited drive to the program as one constant table: which entry number
 * plays which role, the texts and example values of the entries, and the function that builds the
 * model. Shared code can then find, say, the rated current through its entry number without
 * knowing this drive. The numbers come from separateEntry, so the table follows any renumbering
 * there, except for the numbers written inside the texts.
 */
#include "separate/model/separate_drive_profile.h"

#include "separate/model/separate_drive_model.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_entry_fields.h"
#include "separate/model/separate_mode_fields.h"
#include "separate/model/separate_entry_lines.h"

namespace edrive {

namespace {

using namespace separateEntry;

// The leading 11 is plain text and has to agree with staticTorque. The reactive variant has two
// dots fewer because its word is two letters longer, which keeps both lines equally long.
constexpr TextView activeLine =
    "11.Момент статический активный, Н*м ................"_cp;
constexpr TextView reactiveLine =
    "11.Момент статический реактивный, Н*м .............."_cp;

// F4: a 220 V, 14 A motor on three start stages. The load kind and the
// switching control keep their values.
constexpr ExampleValue exampleSet[] = {
    {ratedVoltage, 220},
    {ratedCurrent, 14},
    {ratedTorque, 20.86},
    {noLoadSpeed, 147.65},
    {shortCircuitRatio, 7.69},
    {armatureTimeConstant, 0.018},
    {motorTimeConstant, 0.53},
    {elasticTimeConstant, 0},
    {memberTimeConstant, 0.18},
    {fieldTimeConstant, 1},
    {staticTorque, 16.1},
    {transmissionEfficiency, 1},
    {noLoadTorque, 0},
    {weakenedFieldCurrent, 1},
    {integrationStep, 0.001},
    {pathConstant, 0.01},
    {transientTime, 10},
    {startResistance(1), 10.6},
    {startResistance(2), 6.1},
    {startResistance(3), 3.5},
    {naturalResistance, 2.02},
    {brakeResistance, 54.1},
    {switchSpeed(1), 63.3},
    {switchSpeed(2), 99.5},
    {switchSpeed(3), 118.5},
    {weakeningSpeed, 200},
    {stageTime(1), 0},
    {stageTime(2), 0},
    {stageTime(3), 0},
    {weakeningTime, 0},
};

// Designated initialisers must stay in the order in which DriveProfile declares its members. count
// is 32, the fixed size of separateEntryFields, so a new entry changes both. makeModel holds only
// the factory's address: no model exists until it is called.
constexpr DriveProfile profile{
    .name = "KASIN-98",
    .entryCount = count,
    .entryLines = separateEntryLines,
    .staticTorqueEntry = staticTorque,
    .loadKindEntry = loadKind,
    .switchingControlEntry = switchingControl,
    .otherLoadKind = LoadKind::Active,
    .otherSwitchingControl = SwitchingControl::AtOnce,
    .activeTorqueLine = activeLine,
    .reactiveTorqueLine = reactiveLine,
    .exampleSet = exampleSet,
    .stepDelays = {0, 500, 30000},
    .sampleColumns = 550,
    .entryFields = separateEntryFields,
    .runModes = separateRunModes,
    .keepsStateScale = false,
    .stateScaleEntries = {},
    .loadResetsStage = true,
    .ratedCurrentEntry = ratedCurrent,
    .ratedTorqueEntry = ratedTorque,
    .speedBaseEntry = noLoadSpeed,  // the ideal no-load speed ω0
    .elasticTimeConstantEntry = elasticTimeConstant,
    .memberTimeConstantEntry = memberTimeConstant,
    .integrationStepEntry = integrationStep,
    .transientTimeEntry = transientTime,
    .restStartsOnStageOne = false,  // a braking set up on the screens stays stage 6
    .makeModel = &makeSeparateDriveModel,
};

}  // namespace

// The reference is to a single constant with static storage, so callers may keep it for the whole
// run.
const DriveProfile& separateDriveProfile() { return profile; }

}  // namespace edrive
