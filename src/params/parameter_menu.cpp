/*
 * Runs the parameter menu as a loop: show the values, let the list return an item, then edit that
 * entry or start that command, until the list answers 0. The function keys are live only while the
 * list waits; they are disarmed as soon as it returns and armed again before the next pass. A key
 * handler that changed the screen or the values reports it through ui.redrawPending, which the
 * loop tests before it looks at the list's answer. The static-torque line is rebuilt from the
 * program's state on each pass.
 */
#include "params/parameter_menu.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "params/calculation_speed.h"
#include "params/example_parameters.h"
#include "params/parameter_file.h"
#include "program/parameter_set.h"
#include "interactive/drive_program.h"
#include "keys/key_names.h"
#include "uikit/framed_window.h"
#include "uikit/help_handlers.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

constexpr int firstItemRow = 2;
constexpr int itemColumn = 10;
constexpr int valueColumn = 63;
constexpr std::string_view valueMask = "#####.#####";
constexpr std::size_t maxMenuItems = 24;
constexpr std::array<int, 5> menuKeys = {functionKey::f1, functionKey::f2, functionKey::f3, functionKey::f4, functionKey::f6};
constexpr std::array<TextView, 2> loadKinds = {"   активный    "_cp, "  реактивный   "_cp};
constexpr ChoiceWindow loadKindWindow = {{29, 10, 46, 13, colour::yellow}, loadKinds, 11, 31};

// The items as they stand: the static-torque line follows the load kind.
struct MenuItems {
  std::array<TextView, maxMenuItems> texts{};
  std::size_t count = 0;
  // Points into this object, so the MenuItems must outlive the list call that uses the view.
  std::span<const TextView> view() const { return {texts.data(), count}; }
};

MenuItems menuItemsOf(const DriveProgram& program) {
  MenuItems items;
  const auto& profile = program.profile;
  items.count = profile.menuItems.size();
  // The array is fixed, so a profile may list at most maxMenuItems items.
  for (std::size_t k = 0; k < items.count; ++k) items.texts[k] = profile.menuItems[k];
  // Menu lines carry the number of their entry, counted from 1, hence the − 1 for the array.
  items.texts[static_cast<std::size_t>(profile.drive.staticTorqueEntry - 1)] = program.core.staticTorqueLine;
  return items;
}

void armMenuKeys(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  // The handlers keep a reference to the program, which must therefore outlive the bindings. All
  // are bound before any key is enabled, so none can fire with an earlier handler.
  keys.bindKey(functionKey::f1, [&program] { showGeneralHelp(program.ui, program.profile.uiProfile()); });
  keys.bindKey(functionKey::f2, [&program] { saveParameterFile(program); });
  keys.bindKey(functionKey::f3, [&program] { loadParameterFile(program); });
  keys.bindKey(functionKey::f4, [&program] { loadExampleParameters(program); });
  keys.bindKey(functionKey::f6, [&program] { editCalculationSpeed(program); });
  for (int key : menuKeys) keys.enableKey(key);
}

void disarmMenuKeys(DriveProgram& program) {
  // Only switches the keys off; armMenuKeys binds the handlers afresh anyway.
  for (int key : menuKeys) program.platform.keys.disableKey(key);
}

void drawMenuFrame(DriveProgram& program, bool switchToGraphics) {
  TextScreen& text = program.platform.text;
  if (switchToGraphics) text.setMode(ScreenMode::Graphics);
  text.clearScreen();
  text.moveTo(28, 4);
  text.setColour(colour::yellow);
  text.write("Esc-расчет, F1-помощь, F2-запись, F3-считывание, F6-настройка, F10-выход"_cp);
  framedWindow(program.ui, 1, 1, 79, program.profile.menuFrameBottom, colour::cyan);
  text.moveTo(1, 34);
  text.setColour(colour::cyan);
  text.write(program.profile.menuTitle);
  text.setColour(colour::white);
  armMenuKeys(program);
}

void showValues(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  for (int i = 1; i <= program.profile.menuLines; ++i) {
    text.moveTo(firstItemRow + i - 1, valueColumn);
    text.writeNumber(valueMask, program.core.parameters.entry[static_cast<std::size_t>(i)], false, 78);  // inside the frame
  }
  // The empty item's row.
  text.moveTo(firstItemRow + program.profile.firstCommandItem - 2, itemColumn);
  // The row worked out above is that of the item before the first command: if commands began at
  // item 21, row 2 + 21 − 2 = 21 is where item 20 stands. The 65 blanks cover columns 10 to 74 and
  // stop short of the frame at 79.
  text.write(TextScreen::spaces(65));
}

// The active/reactive window over the menu; false when it was left with Esc.
bool chooseLoadKind(DriveProgram& program) {
  const ProgramProfile& profile = program.profile;
  double& loadKind = program.core.parameters.entry[static_cast<std::size_t>(profile.drive.loadKindEntry)];
  // Its whole part; one that names neither kind (from a file) starts at the first.
  const int present = namedLoadKind(std::trunc(loadKind)) == LoadKind::Reactive ? 2 : 1;
  const int choice = chooseInWindow(program.ui, loadKindWindow, present);
  // Nothing has been stored yet, so Esc keeps both the load kind and its menu line.
  if (choice == 0) return false;
  loadKind = choice;
  // Follows the assignment because the line's text depends on the new kind, and precedes
  // menuItemsOf, which picks the line up for the repaint.
  program.core.staticTorqueLine = staticTorqueLineText(profile.drive, loadKind, program.core.staticTorqueLine);
  // Items 9 to 12 over the window's rows 10 to 13 remove it.
  const MenuItems items = menuItemsOf(program);
  TextScreen& text = program.platform.text;
  for (int item = 9; item <= 12; ++item) {
    // Item 9 lands on row 2 + 9 − 1 = 10, the window's top row, and item 12 on row 13, its bottom.
    text.moveTo(firstItemRow + item - 1, itemColumn);
    text.write(items.texts[static_cast<std::size_t>(item - 1)]);
  }
  return true;
}

void editEntry(DriveProgram& program, int i) {
  const ProgramProfile& profile = program.profile;
  // The static torque is asked for only once its load kind is chosen; Esc there leaves the number
  // unedited too.
  if (i == profile.drive.staticTorqueEntry && !chooseLoadKind(program)) return;
  TextScreen& text = program.platform.text;
  const int row = firstItemRow + i - 1;
  double& entry = program.core.parameters.entry[static_cast<std::size_t>(i)];
  text.moveTo(row, valueColumn);
  text.write(TextScreen::spaces(17));
  entry = numberField(program.ui, row, valueColumn, entry, 5, 5, profile.uiProfile().numberFieldKeysOff);
  text.moveTo(row, valueColumn);
  text.write(TextScreen::spaces(17));
  // The state scales are taken from entries 1 to 3, so a change to one of them must be carried
  // over. If entry 2 goes from 100 to 120, the current's scale has to become 120 as well.
  if (profile.drive.keepsStateScale && i >= 1 && i <= 3) updateStateScale(program.core.parameters, profile.drive);
}

}  // namespace

void showParameterMenu(DriveProgram& program, bool switchToGraphics) {
  const ProgramProfile& profile = program.profile;
  drawMenuFrame(program, switchToGraphics);
  for (;;) {
    showValues(program);
    const MenuItems items = menuItemsOf(program);
    const int result = selectionList(program.ui, program.menuItem, items.view(), firstItemRow, itemColumn);
    disarmMenuKeys(program);
    // Tested before the answer is used: a list cut short by a redraw request can answer 0, which
    // would otherwise be taken for Esc and close the menu.
    if (program.ui.redrawPending) {
      program.ui.redrawPending = false;
      // Graphics mode is already set, hence false. This call also arms the keys again, so the
      // continue may skip the armMenuKeys at the loop's end.
      drawMenuFrame(program, false);
      continue;
    }
    // Remembered in the program, so the mark comes back to this item on the next pass and when the
    // menu is next opened.
    if (result > 0) program.menuItem = result;

    if (result >= 1 && result <= profile.menuLines) {
      editEntry(program, result);
    } else if (result >= profile.firstCommandItem) {
      // With firstCommandItem 21, item 22 takes menuCommands[1]. An empty command does nothing and
      // the menu goes on.
      const ProgramScreen command =
          profile.menuCommands[static_cast<std::size_t>(result - profile.firstCommandItem)];
      if (command) command(program);
    } else if (result == 0) {
      // The menu keys are already off here, so the caller gets control with none of them armed by
      // the menu.
      return;
    }
    // Waits until the edit or command has ended, so that saving or loading cannot be started from
    // the menu's keys in the middle of one.
    armMenuKeys(program);
  }
}

}  // namespace edrive
