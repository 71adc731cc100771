/*
 * Leads the user through nested windows: start or braking, then the switching control with its
 * stage values, or the braking kind with, for one kind, an excitation current. Answers go straight
 * into the program's parameters and model inputs as they are given, so there is no common commit
 * at the end. A list result of 0 means leaving. Leaving the first list changes nothing, leaving
 * the braking-kind list restores a saved copy, and leaving a value window keeps what was typed and
 * sets the stage.
 */
#include "series/mode_screens.h"

#include <array>
#include <cstddef>
#include <span>

#include "program/parameter_set.h"
#include "program/drive_program.h"
#include "engine/refusal_windows.h"
#include "series/series_entries.h"
#include "uikit/framed_window.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {

using namespace seriesEntry;

constexpr int windowColour = 9;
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
constexpr std::array<TextView, 1> excitationItem = {"Iвозб, А"_cp};

constexpr int counterCurrent = 1;
constexpr int selfExcited = 2;
constexpr int independentExcitation = 3;
constexpr int brakingStage = 5;

// Where one stage window stands and which entries it edits.
struct StageWindow {
  // Screen rows. The editing loop handles exactly three values, so items needs three texts and the
  // window room for three rows from firstValueRow.
  int top, bottom;
  TextView title1, title2;  // title2 empty: one title line
  int firstValueRow;        // row of the first value and the first item
  int firstEntry;           // entry of item 1
  std::span<const TextView> items;
};

constexpr StageWindow speedWindow = {14, 22, "Скорости, на которых происходит"_cp,
                                     "     переключение ступеней     "_cp, 18, switchSpeed1,
                                     speedItems};
constexpr StageWindow timeWindow = {6, 13, "Введите время работы на ступенях"_cp, {}, 9, stageTime1,
                                    timeItems};

// Returns a live reference, so assigning to the result changes the stored entry; n is used as the
// index without an offset.
double& entryOf(DriveProgram& program, int n) {
  return program.parameters.entry[static_cast<std::size_t>(n)];
}

std::span<const int> fieldKeysOff(const DriveProgram& program) {
  return program.profile.uiProfile().numberFieldKeysOff;
}

void showValue(TextScreen& text, int row, int column, double value) {
  text.moveTo(row, column);
  text.writeNumber(valueMask, value, false);
}

// Stage speeds or times: the three values, edited one at a time until Esc.
void editStageValues(DriveProgram& program, const StageWindow& w) {
  TextScreen& text = program.platform.text;
  framedWindow(program.ui, 23, w.top, 57, w.bottom, windowColour);
  text.moveTo(w.top + 1, 25);
  text.write(w.title1);
  if (!w.title2.empty()) {
    text.moveTo(w.top + 2, 25);
    text.write(w.title2);
  }
  // Item k stands on row firstValueRow + k - 1 and edits entry firstEntry + k - 1, so the three
  // entries must be consecutive. In speedWindow, item 2 is row 19 and entry switchSpeed1 + 1.
  for (int k = 1; k <= 3; ++k) showValue(text, w.firstValueRow + k - 1, 41, entryOf(program, w.firstEntry + k - 1));
  text.setColour(windowColour);
  text.moveTo(w.bottom, 26);
  text.write(stageFooter);
  text.setColour(15);

  int item = 1;
  for (;;) {
    const int k = selectionList(program.ui, item, w.items, w.firstValueRow, 29);
    if (k == 0) break;
    // Remembered so that the list comes back on the value just edited and not on the first.
    item = k;
    const int row = w.firstValueRow + k - 1;
    double& value = entryOf(program, w.firstEntry + k - 1);
    text.moveTo(row, 41);
    text.write(TextScreen::spaces(17));
    value = numberField(program.ui, row, 41, value, 5, 5, fieldKeysOff(program));
    showValue(text, row, 41, value);
  }
  // Reached only by leaving the list, so the drive goes to stage 1 even if no value was changed.
  program.inputs.stage = 1;
}

void chooseSwitching(DriveProgram& program) {
  framedWindow(program.ui, 29, 12, 51, 15, windowColour);
  const int choice =
      selectionList(program.ui, program.parameters.switchingControl, switchingControls, 13, 31);
  // Leaving here keeps the earlier switching control and skips the value window, but the start
  // mode chosen before stays in force.
  if (choice == 0) return;
  program.parameters.switchingControl = choice;
  // The choice is held twice, as a field and as a parameter entry; both are written together so
  // that they cannot disagree.
  entryOf(program, switchingControl) = choice;
  editStageValues(program, choice == 1 ? speedWindow : timeWindow);
}

void editExcitationCurrent(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  DriveParameters& parameters = program.parameters;
  framedWindow(program.ui, 23, 3, 57, 9, windowColour);
  text.moveTo(4, 25);
  text.write("Введите значение тока в обмотке"_cp);
  text.moveTo(5, 25);
  text.write("           возбуждения         "_cp);
  // The current the model would use, in amperes of the present entry 2, where
  // the typed value will stand.
  showValue(text, 7, 42, program.inputs.excitationPerUnit * entryOf(program, ratedCurrent));
  text.setColour(windowColour);
  text.moveTo(9, 26);
  text.write(stageFooter);
  text.setColour(15);

  // The list has a single item, so the current can be retyped until the user leaves; leaving
  // applies the last value and does not cancel it.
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
  // Checked ahead of the division by the rated current.
  if (In == 0) refuseParameters(program, Preparation::notAllParameters);
  // The model works per unit: 7 A typed with a rated current of 14 A gives 0.5.
  program.inputs.excitationPerUnit = parameters.excitationCurrent / In;
  program.inputs.fluxMode = 2;
  program.inputs.stage = brakingStage;
}

void chooseBraking(DriveProgram& program, int previousMode, const ModelInputs& previousModel) {
  framedWindow(program.ui, 17, 7, 59, 11, windowColour);
  program.inputs.fluxMode = 1;
  program.inputs.brakingMode = 1;
  const int kind = selectionList(program.ui, program.parameters.brakingKind, brakingKinds, 8, 19);
  if (kind == 0) {
    // Leaving without a kind leaves the drive as it was: a braking flag with the
    // supply and stage of a start would be neither mode.
    program.parameters.operatingMode = previousMode;
    // Also takes back the fluxMode and brakingMode written before the list was shown. The caller
    // must therefore pass copies made before it stored the braking choice.
    program.inputs = previousModel;
    return;
  }
  program.parameters.brakingKind = kind;
  // Has to come before the excitation window, which replaces the fluxMode of 1 set here with 2.
  applyBrakingKind(kind, program.inputs);
  if (kind == independentExcitation) editExcitationCurrent(program);
}

}  // namespace

// Counter-current braking reverses the supply to -1, while both dynamic kinds set it to 0. An
// unknown kind still gets the braking flag and fluxMode 1, but keeps its supply and stage.
void applyBrakingKind(int kind, ModelInputs& model) {
  model.brakingMode = 1;
  model.fluxMode = 1;
  switch (kind) {
    case counterCurrent:
      model.supplyVoltage = -1;
      model.stage = brakingStage;
      break;
    case selfExcited:
      model.supplyVoltage = 0;
      model.stage = brakingStage;
      break;
    case independentExcitation:
      // The stage is left alone here; editExcitationCurrent sets it once the current is known.
      model.supplyVoltage = 0;
      break;
    default:
      break;
  }
}

void editOperatingMode(DriveProgram& program) {
  DriveParameters& parameters = program.parameters;
  const int previousMode = parameters.operatingMode;
  // A copy by value, taken before anything is written, so that a braking choice abandoned halfway
  // can be undone.
  const ModelInputs previousModel = program.inputs;
  framedWindow(program.ui, 29, 10, 43, 13, windowColour);
  const int choice = selectionList(program.ui, parameters.operatingMode, operatingModes, 11, 31);
  if (choice == 0) return;
  parameters.operatingMode = choice;
  if (choice == 1) {
    selectStartMode(parameters, program.inputs);
    chooseSwitching(program);
  } else {
    chooseBraking(program, previousMode, previousModel);
  }
}

}  // namespace edrive
