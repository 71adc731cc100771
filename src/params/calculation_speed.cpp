#include "params/calculation_speed.h"

#include <array>
#include <cstddef>
#include <span>

#include "keys/key_names.h"
#include "program/parameter_set.h"
#include "interactive/drive_program.h"
#include "uikit/framed_window.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {

constexpr int speedKey = functionKey::f6;
constexpr int windowColour = colour::magenta;
constexpr int listRow = 9;
constexpr int listColumn = 20;
constexpr int pathRow = 13;
constexpr int timeRow = 14;
constexpr int valueColumn = 49;
constexpr int fieldColumn = 47;
constexpr std::string_view valueMask = "#####.###";

constexpr int pathItem = 5;
constexpr int timeItem = 6;

constexpr std::array<TextView, 6> items = {
    " высокая "_cp,
    " средняя "_cp,
    " низкая  "_cp,
    "----------------------------------------"_cp,
    " Остановить расчет при L = "_cp,
    " Остановить расчет при t = "_cp,
};

void drawWindow(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  framedWindow(program.ui, 18, 7, 60, 15, windowColour);
  text.setColour(windowColour);
  text.moveTo(15, 32);
  text.write("[ Esc - выход ]"_cp);
  text.setColour(colour::white);
  text.moveTo(8, 31);
  text.write("Скорость расчета"_cp);
  text.moveTo(pathRow, valueColumn);
  text.writeNumber(valueMask, program.core.run.stopPath, false);
  text.moveTo(timeRow, valueColumn);
  text.writeNumber(valueMask, program.core.run.stopTime, false);
}

// kasin-98's number field switches its keys off while it runs and all of them on
// when it ends. Over a run or the result view that would arm the menu's F2, F3
// and F4 (save, load, example set) in the middle of a calculation, so the keys
// that were off before the field are switched off again after it.
double stopValueField(DriveProgram& program, int row, double value) {
  KeyEvents& keys = program.platform.keys;
  const std::span<const int> keysOff = program.profile.uiProfile().numberFieldKeysOff;
  std::array<bool, 11> wasOff{};
  for (int n : keysOff)
    if (n >= functionKey::f1 && n <= functionKey::f10)
      wasOff[static_cast<std::size_t>(n)] = keys.state(n) == KeyEvents::State::Off;
  const double typed = numberField(program.ui, row, fieldColumn, value, 5, 3, keysOff);
  for (int n : keysOff)
    if (n >= functionKey::f1 && n <= functionKey::f10 && wasOff[static_cast<std::size_t>(n)]) keys.disableKey(n);
  return typed;
}

// Typing a stop value arms it, whatever was typed (Esc keeps the value but arms too).
void editStopValue(DriveProgram& program, int row, double& value, bool& armed) {
  TextScreen& text = program.platform.text;
  text.moveTo(row, fieldColumn);
  text.write(TextScreen::spaces(12));
  value = stopValueField(program, row, value);
  text.moveTo(row, fieldColumn);
  text.write(TextScreen::spaces(12));
  armed = true;
}

}  // namespace

void editCalculationSpeed(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  RunSettings& run = program.core.run;
  // F6 is on again however the window is left, an error included.
  KeysOffScope speedKeyOff(keys, {speedKey});
  for (;;) {
    // A number field of kasin-98 switches F6 on again when it ends.
    keys.disableKey(speedKey);
    drawWindow(program);
    const int choice = selectionList(program.ui, run.speedLevel, items, listRow, listColumn);
    // An early return for a redraw (a handler drew over the window) closes the
    // window like Esc: the screen below redraws everything anyway.
    if (choice == pathItem && !program.ui.redrawPending) {
      editStopValue(program, pathRow, run.stopPath, run.stopPathArmed);
      continue;
    }
    if (choice == timeItem && !program.ui.redrawPending) {
      editStopValue(program, timeRow, run.stopTime, run.stopTimeArmed);
      continue;
    }
    if (choice >= 1 && choice <= 3) run.speedLevel = choice;
    break;
  }
  run.stepDelay = stepDelayFor(program.core.drive, run.speedLevel);
  program.ui.redrawPending = true;
}

}  // namespace edrive
