/*
 * Describes one drive program as constant data, so that shared code can run its menu, parameter
 * file and calculation without naming the drive. Entry numbers from seriesEntry tie the parts
 * together: the same constant places a value in the example set and tells the shared code, through
 * the profile, which entry plays a given role. Behaviour enters only as function addresses, for
 * the model, the interface texts, the menu commands and the knee table. In the example set
 * kneeCount must agree with the current and speed pairs listed after it, ten here.
 */
#include "series/series_profile.h"

#include <array>

#include "program/drive_parameters.h"
#include "series/initial_conditions.h"
#include "series/knee_points.h"
#include "series/mode_screens.h"
#include "series/series_drive_model.h"
#include "series/series_entries.h"
#include "series/series_help_texts.h"
#include "series/series_entry_fields.h"
#include "series/series_mode_fields.h"

namespace edrive {

namespace {

using namespace seriesEntry;

// The same text stands as item 10 of menuItems, the wording the list starts with. Change both
// together, or the line will read differently once the load kind has been chosen.
constexpr TextView activeLine =
    "10.Момент статический активный, Н*м ..............."_cp;
// The word is two letters longer than in the active line and the dots are two fewer, so both lines
// are 51 characters wide, like the other parameter lines, and swapping them leaves the column
// after the dots in place.
constexpr TextView reactiveLine =
    "10.Момент статический реактивный, Н*м ............."_cp;

// The menu list: 19 parameter lines, an empty item, three commands. The "c" of
// line 18, the "p" of line 19 and the "a" of item 21 are Latin letters.
constexpr std::array<TextView, 23> menuItems = {
    " 1.Номинальная скорость, рад/с ...................."_cp,
    " 2.Номинальный ток, А ............................."_cp,
    " 3.Номинальный электромагнитный момент, Н*м ......."_cp,
    " 4.Номинальное напряжение, В ......................"_cp,
    " 5.Невыключаемое сопротивление якорной цепи, Ом ..."_cp,
    " 6.Сопротивление якорной цепи при пуске R1, Ом ...."_cp,
    " 7.Сопротивление якорной цепи при пуске R2, Ом ...."_cp,
    " 8.Сопротивление якорной цепи при пуске R3, Ом ...."_cp,
    " 9.Сопротивление якорной цепи при торможении, Ом .."_cp,
    "10.Момент статический активный, Н*м ..............."_cp,
    "11.Момент холостого хода двигателя, Н*м ..........."_cp,
    "12.КПД передачи, о.е. ............................."_cp,
    "13.Механическая постоянная времени двигателя, с ..."_cp,
    "14.Постоянная времени упругого элемента, с ........"_cp,
    "15.Механическая постоянная времени раб.органа, с .."_cp,
    "16.Электромагнитная постоянная времени якоря, с ..."_cp,
    "17.Постоянная интегрирования пути, с .............."_cp,
    "18.Шаг интегрирования, c .........................."_cp,
    "19.Время переходного пpоцесса, с .................."_cp,
    ""_cp,
    "           Ввод каталожной хaрактеристики двигателя             "_cp,
    "           Выбор режима работы (пуск или торможение)            "_cp,
    "                    Ввод начальных условий                      "_cp,
};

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

// The menu numbers count from one: 19 parameter lines and the empty item 20 put the first command
// at 21. The three menuCommands follow the last three texts of menuItems, so item 22 opens
// editOperatingMode; reordering one list without the other would attach a text to the wrong
// window. A new parameter line moves firstCommandItem as well. The stateScaleEntries go by
// position in the state vector, with rated speed serving both the second and the fifth component,
// so their order must follow that of the state.
constexpr ProgramProfile profile{
    .name = "TULEM-98",
    .menuTitle = "[ Tulem'98 ]"_cp,
    .fileName = "tulem.dat"_cp,
    .fileNotFound = "                         Файл TULEM.DAT не обнаружен                     "_cp,
    .usageExample = "Пример: TULEM-98 c:\\"_cp,
    .usagePath = "'c:\\' - путь к файлу TULEM.DAT ('e:\\' по умолчанию)."_cp,
    .entryCount = count,
    .menuLines = menuLines,
    .menuItems = menuItems,
    .firstCommandItem = 21,
    .menuFrameBottom = 25,
    .staticTorqueEntry = staticTorque,
    .loadKindEntry = loadKind,
    .switchingControlEntry = switchingControl,
    .activeTorqueLine = activeLine,
    .reactiveTorqueLine = reactiveLine,
    .exampleSet = exampleSet,
    .stepDelays = {0, 300, 30000},
    .sampleColumns = 535,
    .entryFields = seriesEntryFields,
    .fluxStateComponent = 0,
    .runModes = seriesRunModes,
    .keepsStateScale = true,
    .stateScaleEntries = {ratedCurrent, ratedSpeed, 0, ratedTorque, ratedSpeed},
    .loadResetsStage = false,
    .uiProfile = &seriesUiProfile,
    .ratedCurrentEntry = ratedCurrent,
    .ratedTorqueEntry = ratedTorque,
    .speedBaseEntry = ratedSpeed,
    .elasticTimeConstantEntry = elasticTimeConstant,
    .memberTimeConstantEntry = memberTimeConstant,
    .integrationStepEntry = integrationStep,
    .transientTimeEntry = transientTime,
    .restStartsOnStageOne = true,
    .makeModel = &makeSeriesDriveModel,
    .menuCommands = {&editKneePoints, &editOperatingMode, &editInitialConditions},
    .showKneeTable = &showKneeTable,
    .afterTitle = nullptr,
};

}  // namespace

// Refers to a constant that lasts as long as the program, so callers may keep the reference and
// several threads may read it at once.
const ProgramProfile& seriesProfile() { return profile; }

}  // namespace edrive
