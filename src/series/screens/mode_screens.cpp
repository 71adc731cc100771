/*
 * Sets up the next run as a start or a braking through a chain of choice windows, writing the
 * results to the parameters and the model inputs. A start leads to the choice of switching by
 * speed or by time and then to the values of the three stages. Braking leads to its kind, and
 * independent excitation also asks for the winding current. The inputs are changed along the way
 * rather than at the end, so editOperatingMode first saves the old mode and inputs for
 * chooseBraking to put back.
 */
#include "series/screens/mode_screens.h"

#include <array>
#include <cstddef>
#include <span>

#include "program/parameter_set.h"
#include "interactive/drive_program.h"
#include "run_screens/refusal_windows.h"
#include "params/entry_value_window.h"
#include "series/model/series_entries.h"
#include "uikit/framed_window.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

using namespace seriesEntry;

constexpr int windowColour = colour::lightBlue;
constexpr std::string_view valueMask = "#####.#####";
constexpr TextView stageFooter = "[ Enter - ввод   Esc - выход ]"_cp;

constexpr std::array<TextView, 2> operatingModes = {"    пуск    "_cp, " торможение "_cp};
constexpr std::array<TextView, 2> switchingControls = {"контроль по скорости"_cp,
                                                       "контроль по времени "_cp};
constexpr std::array<TextView, 3> speedItems = {" w1, рад/с"_cp, " w2, рад/с"_cp, " w3, рад/с"_cp};
// The "c" of the times is a Latin letter.
constexpr std::array<TextView, 3> timeItems = {" t1, c    "_cp, " t2, c    "_cp, " t3, c    "_cp};
constexpr std::array<TextView, 3> brakingKinds = {
    "            противовключение            "_cp,
    "    динамическое  с самовозбуждением    "_cp,
    "динамическое  с независимым возбуждением"_cp,
};

constexpr ChoiceWindow operatingModeWindow = {{29, 10, 43, 13, windowColour}, operatingModes, 11, 31};
constexpr ChoiceWindow switchingWindow = {{29, 12, 51, 15, windowColour}, switchingControls, 13, 31};
constexpr ChoiceWindow brakingKindWindow = {{17, 7, 59, 11, windowColour}, brakingKinds, 8, 19};
constexpr std::array<TextView, 1> excitationItem = {"Iвозб, А"_cp};

// These are the positions in brakingKinds counted from 1, because the window's choice is compared
// with them directly. Reordering that list means renumbering them.
constexpr int counterCurrent = 1;
constexpr int selfExcited = 2;
constexpr int independentExcitation = 3;
// The stage at which advanceStage puts the braking resistance Rt into the circuit.
constexpr int brakingStage = 5;

// The stage speeds or times: three values, edited one at a time until Esc.
constexpr ValueLook stageValue = {41, valueMask, 0};
constexpr std::array<WindowText, 2> speedTitles = {
    WindowText{15, 25, "Скорости, на которых происходит"_cp},
    WindowText{16, 25, "     переключение ступеней     "_cp},
};
// Kept in the order of speedItems, so that each label stands for its own entry.
constexpr std::array<int, 3> speedEntries = {switchSpeed(1), switchSpeed(2), switchSpeed(3)};
constexpr EntryValueWindow speedWindow = {
    .left = 23, .top = 14, .right = 57, .bottom = 22, .colour = windowColour,
    .titles = speedTitles, .footer = {22, 26, stageFooter},
    .items = speedItems, .entries = speedEntries, .listRow = 18, .listColumn = 29, .firstItem = 1,
    .shown = stageValue, .fieldColumn = 41, .cleared = 17, .integerDigits = 5, .decimals = 5,
    .edited = stageValue,
};
constexpr std::array<WindowText, 1> timeTitles = {WindowText{7, 25, "Введите время работы на ступенях"_cp}};
constexpr std::array<int, 3> timeEntries = {stageTime(1), stageTime(2), stageTime(3)};
constexpr EntryValueWindow timeWindow = {
    .left = 23, .top = 6, .right = 57, .bottom = 13, .colour = windowColour,
    .titles = timeTitles, .footer = {13, 26, stageFooter},
    .items = timeItems, .entries = timeEntries, .listRow = 9, .listColumn = 29, .firstItem = 1,
    .shown = stageValue, .fieldColumn = 41, .cleared = 17, .integerDigits = 5, .decimals = 5,
    .edited = stageValue,
};

double& entryOf(DriveProgram& program, int n) {
  return program.core.parameters.entry[static_cast<std::size_t>(n)];
}

std::span<const int> fieldKeysOff(const DriveProgram& program) {
  return program.profile.uiProfile().numberFieldKeysOff;
}

void showValue(TextScreen& text, int row, int column, double value) {
  text.moveTo(row, column);
  text.writeNumber(valueMask, value, false);
}

void editStageValues(DriveProgram& program, const EntryValueWindow& w) {
  editEntryValues(program, w);
  // Set whether or not a value was changed, so that the start begins on the first start
  // resistance.
  program.core.inputs.stage = 1;
}

void chooseSwitching(DriveProgram& program) {
  DriveParameters& parameters = program.core.parameters;
  const int choice = chooseInWindow(program.ui, switchingWindow, parameters.switchingControlNumber);
  // Leaving here keeps the former switching control and skips the stage values, but the start mode
  // already set by editOperatingMode stays.
  if (choice == 0) return;
  // The choice is kept in three forms that have to agree: the enumerator, the item number that the
  // window is opened with next time, and the table entry.
  parameters.switchingControl = switchingControlOfItem(choice);
  parameters.switchingControlNumber = choice;
  entryOf(program, switchingControl) = choice;
  editStageValues(program, parameters.switchingControl == SwitchingControl::BySpeed ? speedWindow : timeWindow);
}

void editExcitationCurrent(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  DriveParameters& parameters = program.core.parameters;
  framedWindow(program.ui, 23, 3, 57, 9, windowColour);
  text.moveTo(4, 25);
  text.write("Введите значение тока в обмотке"_cp);
  text.moveTo(5, 25);
  text.write("           возбуждения         "_cp);
  // The current the model would use, in amperes of the present entry 2, where
  // the typed value will stand.
  showValue(text, 7, 42, program.core.inputs.excitationPerUnit * entryOf(program, ratedCurrent));
  text.setColour(windowColour);
  text.moveTo(9, 26);
  text.write(stageFooter);
  text.setColour(colour::white);

  // Leaving the list does not cancel. The code below still sets up independent excitation, with
  // the stored current if nothing was typed.
  while (selectionList(program.ui, 1, excitationItem, 7, 30) == 1) {
    text.moveTo(7, 42);
    text.write(TextScreen::spaces(15));
    parameters.excitationCurrent =
        numberField(program.ui, 7, 42, parameters.excitationCurrent, 5, 5, fieldKeysOff(program));
    text.moveTo(7, 42);
    text.write(TextScreen::spaces(15));
    showValue(text, 7, 42, parameters.excitationCurrent);
  }
  const double In = entryOf(program, ratedCurrent);
  // Has to stand before the division by In. A current typed above is already stored in the
  // parameters at this point.
  if (In == 0) refuseParameters(program, Preparation::notAllParameters);
  // The model takes the current as a share of the rated one: 10 A with a rated 40 A gives 0.25.
  program.core.inputs.excitationPerUnit = parameters.excitationCurrent / In;
  // Replaces the ArmatureCurrent mode that applyBrakingKind has just set, so the flux follows the
  // typed current.
  program.core.inputs.fluxMode = FluxMode::ExcitationCurrent;
  program.core.inputs.stage = brakingStage;
}

// The previous values must come from the caller, because operatingMode already holds the new
// choice when this is called, and the inputs are changed here before the window opens.
void chooseBraking(DriveProgram& program, int previousMode, const ModelInputs& previousModel) {
  program.core.inputs.fluxMode = FluxMode::ArmatureCurrent;
  program.core.inputs.brakingMode = BrakingMode::Braking;
  const int kind = chooseInWindow(program.ui, brakingKindWindow, program.core.parameters.brakingKind);
  if (kind == 0) {
    // Leaving without a kind leaves the drive as it was: a braking flag with the
    // supply and stage of a start would be neither mode.
    program.core.parameters.operatingMode = previousMode;
    program.core.inputs = previousModel;
    return;
  }
  program.core.parameters.brakingKind = kind;
  applyBrakingKind(kind, program.core.inputs);
  // Must follow applyBrakingKind, which resets the flux mode. In the opposite order the excitation
  // current would be stored but the flux would be taken from the armature current.
  if (kind == independentExcitation) editExcitationCurrent(program);
}

}  // namespace

// Turns a braking kind into model inputs without any window, so it needs only the number. The flux
// mode is reset first, which clears an independent excitation left from an earlier choice.
void applyBrakingKind(int kind, ModelInputs& model) {
  model.brakingMode = BrakingMode::Braking;
  model.fluxMode = FluxMode::ArmatureCurrent;
  switch (kind) {
    case counterCurrent:
      // Per unit, so -1 is the rated voltage with its sign reversed; the dynamic kinds below run
      // with no supply, hence 0.
      model.supplyVoltage = -1;
      model.stage = brakingStage;
      break;
    case selfExcited:
      model.supplyVoltage = 0;
      model.stage = brakingStage;
      break;
    // The stage is left as it is here. On the way through chooseBraking, editExcitationCurrent
    // sets it after the per-unit current has been worked out.
    case independentExcitation:
      model.supplyVoltage = 0;
      break;
    default:
      break;
  }
}

void editOperatingMode(DriveProgram& program) {
  DriveParameters& parameters = program.core.parameters;
  const int previousMode = parameters.operatingMode;
  // A full copy and not a reference, since the inputs it saves are about to be overwritten.
  const ModelInputs previousModel = program.core.inputs;
  const int choice = chooseInWindow(program.ui, operatingModeWindow, parameters.operatingMode);
  // Nothing has been changed yet, so leaving the first window needs no restoring.
  if (choice == 0) return;
  parameters.operatingMode = choice;
  if (choice == 1) {
    selectStartMode(parameters, program.core.inputs);
    chooseSwitching(program);
  } else {
    chooseBraking(program, previousMode, previousModel);
  }
}

}  // namespace edrive
