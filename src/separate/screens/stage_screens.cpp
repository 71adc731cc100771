/*
 * Runs the dialogs in which the user picks start or braking, and speed or time control, then edits
 * the entries that go with the choice. Constant tables describe the windows; chooseInWindow
 * returns the number of the chosen item, or 0 when there is none. Choices are kept in the
 * program's parameters, while voltage, braking flag and stage go to the model inputs that the
 * stage logic and the run figures read. A declined choice returns before its own dialog has stored
 * anything.
 */
#include "separate/screens/stage_screens.h"

#include <array>
#include <cstddef>

#include "program/parameter_set.h"
#include "params/entry_value_window.h"
#include "interactive/drive_program.h"
#include "separate/model/separate_entries.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

using namespace separateEntry;

constexpr int windowColour = colour::lightGrey;
// Item numbers count from 1 in the order of operatingModes below; reordering that table means
// changing this constant.
constexpr int startMode = 1;
// Likewise the first item of brakingKinds, an order shared with separateBrakingKinds, where
// dynamic braking also comes first.
constexpr int dynamicBraking = 1;
// Must match the case in decideStage that applies Rt and Tt.
constexpr int brakingStage = 6;
constexpr TextView keyHint = " Enter - ввод   Esc - выход "_cp;

constexpr std::array<TextView, 2> operatingModes = {"    пуск    "_cp, " торможение "_cp};
constexpr std::array<TextView, 2> brakingKinds = {"   динамическое торможение    "_cp,
                                                  " торможение противовключением "_cp};
constexpr std::array<TextView, 2> switchingControls = {"контроль по скорости"_cp,
                                                       "контроль по времени "_cp};
constexpr ChoiceWindow operatingModeWindow = {{29, 10, 43, 13, windowColour}, operatingModes, 11, 31};
constexpr ChoiceWindow brakingKindWindow = {{28, 12, 60, 15, windowColour}, brakingKinds, 13, 30};
constexpr ChoiceWindow switchingWindow = {{29, 8, 51, 11, windowColour}, switchingControls, 9, 31};

// Start resistances R1, R2, R3 and Rд.
constexpr std::array<WindowText, 2> startTitles = {
    WindowText{11, 26, "Введите полные сопротивления"_cp},
    WindowText{12, 26, "   якорной цепи при пуске "_cp},
};
// Labels and startEntries are parallel: the label at a position names the entry edited there. Four
// characters from column 35 end at 38, just before the field at 39.
constexpr std::array<TextView, 4> startItems = {" R1 "_cp, " R2 "_cp, " R3 "_cp, " Rд "_cp};
constexpr std::array<int, 4> startEntries = {startResistance(1), startResistance(2), startResistance(3),
                                             naturalResistance};
// The digit counts go with the masks: two and two fit \"##.##\", so 99.99 is the largest value.
constexpr EntryValueWindow startWindow{
    .left = 22, .top = 10, .right = 55, .bottom = 19,
    .titles = startTitles,
    .footer = {19, 26, keyHint},
    .items = startItems,
    .entries = startEntries,
    .listRow = 14, .listColumn = 35,
    .firstItem = 1,
    .shown = {40, "##.##", 0},
    .fieldColumn = 39, .cleared = 9,
    .integerDigits = 2, .decimals = 2,
    .edited = {39, " ##.##           ", 0},
};

// The braking resistance Rт; no key hint.
constexpr std::array<WindowText, 2> brakingTitles = {
    WindowText{11, 24, " Введите полное сопротивление"_cp},
    WindowText{12, 24, " якорной цепи при торможении"_cp},
};
constexpr std::array<TextView, 1> brakingItems = {" Rт "_cp};
constexpr std::array<int, 1> brakingEntries = {brakeResistance};
// One more digit on each side of the point than the start window, up to 999.999.
constexpr EntryValueWindow brakingWindow{
    .left = 22, .top = 10, .right = 53, .bottom = 16,
    .titles = brakingTitles,
    .footer = {},
    .items = brakingItems,
    .entries = brakingEntries,
    .listRow = 14, .listColumn = 30,
    .firstItem = 1,
    .shown = {40, "###.###", 0},
    .fieldColumn = 40, .cleared = 9,
    .integerDigits = 3, .decimals = 3,
    .edited = {40, "###.###", 9},
};

// Switching speeds W1, W2, W3 and Wоп. The fourth item is empty: its row stays
// blank and the mark passes over it. The list opens on its second item.
constexpr std::array<WindowText, 2> speedTitles = {
    WindowText{8, 25, "Скорости, на которых происходит"_cp},
    WindowText{9, 25, "     переключение ступеней     "_cp},
};
// Trailing blanks bring the labels to 10 characters: from column 29 they end at 38, clear of the
// field at 41.
constexpr std::array<TextView, 5> speedItems = {"W1, рад/с "_cp, "W2, рад/с "_cp, "W3, рад/с "_cp, ""_cp,
                                                "Wоп, рад/с"_cp};
// The 0 is no entry number; it only keeps the table in step with the empty fourth label, so that
// Wоп still meets weakeningSpeed.
constexpr std::array<int, 5> speedEntries = {switchSpeed(1), switchSpeed(2), switchSpeed(3), 0,
                                             weakeningSpeed};
// Five items from row 11 end at row 15, above the bottom frame at 17; another item would need a
// taller window.
constexpr EntryValueWindow speedWindow{
    .left = 23, .top = 7, .right = 57, .bottom = 17,
    .titles = speedTitles,
    .footer = {17, 27, keyHint},
    .items = speedItems,
    .entries = speedEntries,
    .listRow = 11, .listColumn = 29,
    .firstItem = 2,
    .shown = {41, "#####.#####", 0},
    .fieldColumn = 41, .cleared = 17,
    .integerDigits = 5, .decimals = 5,
    .edited = {41, "#####.#####", 0},
};

// Stage times t1, t2, t3 and tоп (the "c" is a Latin letter), laid out as the speeds.
constexpr std::array<WindowText, 1> timeTitles = {
    WindowText{7, 25, "Введите время работы на ступенях"_cp},
};
constexpr std::array<TextView, 5> timeItems = {"t1, c     "_cp, "t2, c     "_cp, "t3, c     "_cp, ""_cp,
                                               "tоп, c    "_cp};
// The 0 again holds the place of the empty label.
constexpr std::array<int, 5> timeEntries = {stageTime(1), stageTime(2), stageTime(3), 0, weakeningTime};
constexpr EntryValueWindow timeWindow{
    .left = 23, .top = 6, .right = 57, .bottom = 15,
    .titles = timeTitles,
    .footer = {15, 27, keyHint},
    .items = timeItems,
    .entries = timeEntries,
    .listRow = 9, .listColumn = 29,
    .firstItem = 2,
    .shown = {41, "#####.#####", 0},
    .fieldColumn = 41, .cleared = 17,
    .integerDigits = 5, .decimals = 5,
    .edited = {41, "#####.#####", 0},
};

void chooseBrakingKind(DriveProgram& program) {
  const int kind = chooseInWindow(program.ui, brakingKindWindow, program.core.parameters.brakingKind);
  if (kind == 0) return;  // braking stays chosen; voltage, flag and stage as they were
  program.core.parameters.brakingKind = kind;
  // The voltage is set before the resistance window opens, the stage and flag after it closes.
  applySeparateBrakingKind(kind, program.core.inputs);
  editEntryValues(program, brakingWindow);
  enterBrakingStage(program.core.inputs);
}

}  // namespace

void applySeparateBrakingKind(int kind, ModelInputs& model) {
  // Per-unit of the rated voltage: with Un = 220 V, counter-current braking means -220 V. A kind
  // other than 1 is taken as counter-current.
  model.supplyVoltage = kind == dynamicBraking ? 0.0 : -1.0;
}

// Both settings are needed. The stage selects the braking resistance in decideStage, while the
// flag makes accumulateFigures report zero efficiency; under counter-current braking U is -1, so
// the test for zero voltage alone would not do that.
void enterBrakingStage(ModelInputs& model) {
  model.stage = brakingStage;
  model.brakingMode = BrakingMode::Braking;
}

void editSeparateOperatingMode(DriveProgram& program) {
  DriveParameters& parameters = program.core.parameters;
  const int choice = chooseInWindow(program.ui, operatingModeWindow, parameters.operatingMode);
  if (choice == 0) return;
  // Stored before the follow-up windows open, so leaving those does not undo the choice of mode.
  parameters.operatingMode = choice;
  if (choice == startMode) {
    selectStartMode(parameters, program.core.inputs);
    editEntryValues(program, startWindow);
  } else {
    chooseBrakingKind(program);
  }
}

// The choice is kept in three forms that must agree: the enum value for the stage logic, the item
// number that marks the line when the window opens again, and the numeric entry.
void editSwitchingControl(DriveProgram& program) {
  DriveParameters& parameters = program.core.parameters;
  const int choice = chooseInWindow(program.ui, switchingWindow, parameters.switchingControlNumber);
  if (choice == 0) return;
  parameters.switchingControl = switchingControlOfItem(choice);
  parameters.switchingControlNumber = choice;
  // Unqualified, switchingControl is the entry index from separateEntry, not the parameters member
  // of the same name.
  parameters.entry[static_cast<std::size_t>(switchingControl)] = choice;
  editEntryValues(program, parameters.switchingControl == SwitchingControl::BySpeed ? speedWindow : timeWindow);
  // The next decideStage call therefore tests the first limit, W1 or t1, under the control just
  // chosen.
  program.core.inputs.stage = 1;
}

}  // namespace edrive
