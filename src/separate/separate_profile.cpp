#include "separate/separate_profile.h"

#include <array>

#include "program/drive_parameters.h"
#include "separate/separate_drive_model.h"
#include "separate/stage_screens.h"
#include "separate/universal_curve_screen.h"
#include "separate/separate_entries.h"
#include "separate/separate_help_texts.h"
#include "separate/separate_entry_fields.h"
#include "separate/separate_mode_fields.h"

namespace edrive {

namespace {

using namespace separateEntry;

constexpr TextView activeLine =
    "11.Момент статический активный, Н*м ................"_cp;
constexpr TextView reactiveLine =
    "11.Момент статический реактивный, Н*м .............."_cp;

// The menu list: 17 parameter lines, an empty item, two commands. The "c" of
// line 15 and the "p" of line 17 are Latin letters.
constexpr std::array<TextView, 20> menuItems = {
    " 1.Номинальное напряжение, В ......................."_cp,
    " 2.Номинальный ток якоря, А ........................"_cp,
    " 3.Номинальный электромагнитный момент, Н*м ........"_cp,
    " 4.Номинальная скорость И.Х.Х., рад/с .............."_cp,
    " 5.Кратность тока К.З. ............................."_cp,
    " 6.Электромагнитная постоянная времени якоря, с ...."_cp,
    " 7.Механическая постоянная времени двигателя, с ...."_cp,
    " 8.Постоянная времени упругого звена, с ............"_cp,
    " 9.Механическая постоянная времени раб.органа, с ..."_cp,
    "10.Постоянная времени обмотки возбуждения, с ......."_cp,
    "11.Момент статический активный, Н*м ................"_cp,
    "12.КПД передачи, о.е. .............................."_cp,
    "13.Момент холостого хода двигателя, Н*м ............"_cp,
    "14.Ток возбуждения при ослаблении поля, о.е. ......."_cp,
    "15.Шаг интегрирования, c ..........................."_cp,
    "16.Постоянная интегрирования пути, с ..............."_cp,
    "17.Время переходного пpоцесса, с ..................."_cp,
    ""_cp,
    "           Выбор режима работы (пуск или торможение)            "_cp,
    "                    Контроль за переключением                   "_cp,
};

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

// Items count from 1: 17 parameter lines and the empty item 18 put the first command at 19, so
// menuCommands[0] belongs to item 19 and menuCommands[1] to item 20. Inserting a menu line shifts
// firstCommandItem too. The afterTitle screen casts the program's model to SeparateDriveModel
// without a check, so makeModel has to keep supplying that type. Designated initializers must
// follow the member order of ProgramProfile, and a member left out takes its default.
constexpr ProgramProfile profile{
    .name = "KASIN-98",
    .menuTitle = "[ Kasin'98 ]"_cp,
    .fileName = "kasin.dat"_cp,
    .fileNotFound = "                         Файл KASIN.DAT не обнаружен                     "_cp,
    .usageExample = "Пример: KASIN-98 c:\\"_cp,
    .usagePath = "'c:\\' - путь к файлу KASIN.DAT ('e:\\' по умолчанию)."_cp,
    .entryCount = count,
    .menuLines = menuLines,
    .menuItems = menuItems,
    .firstCommandItem = 19,
    .menuFrameBottom = 23,
    .staticTorqueEntry = staticTorque,
    .loadKindEntry = loadKind,
    .switchingControlEntry = switchingControl,
    .activeTorqueLine = activeLine,
    .reactiveTorqueLine = reactiveLine,
    .exampleSet = exampleSet,
    .stepDelays = {0, 500, 30000},
    .sampleColumns = 550,
    .entryFields = separateEntryFields,
    .fluxStateComponent = 6,
    .runModes = separateRunModes,
    .keepsStateScale = false,
    .stateScaleEntries = {},
    .loadResetsStage = true,
    .uiProfile = &separateUiProfile,
    .ratedCurrentEntry = ratedCurrent,
    .ratedTorqueEntry = ratedTorque,
    .speedBaseEntry = noLoadSpeed,  // the ideal no-load speed ω0
    .elasticTimeConstantEntry = elasticTimeConstant,
    .memberTimeConstantEntry = memberTimeConstant,
    .integrationStepEntry = integrationStep,
    .transientTimeEntry = transientTime,
    .restStartsOnStageOne = false,  // a braking set up on the screens stays stage 6
    .makeModel = &makeSeparateDriveModel,
    .menuCommands = {&editSeparateOperatingMode, &editSwitchingControl, nullptr},
    .showKneeTable = nullptr,
    .afterTitle = &showProgramUniversalCurve,
};

}  // namespace

// The table is a compile-time constant with static storage, so the reference stays valid for the
// whole run and does not depend on initialization order.
const ProgramProfile& separateProfile() { return profile; }

}  // namespace edrive
