/*
 * Edits the knee points of the natural characteristic in two windows, first the point count and
 * then a table of currents and speeds. Both work directly on the parameter entries, so a typed
 * value is stored at once and Esc does not take it back. The table's size is worked out from the
 * count once, on opening. The redrawPending flag links the screens: a raised flag makes the count
 * window return and the table draw itself again, and the table raises it on leaving.
 */
#include "series/screens/knee_points.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "keys/key_names.h"
#include "program/drive_parameters.h"
#include "interactive/drive_program.h"
#include "series/model/series_entries.h"
#include "uikit/help_handlers.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

using namespace seriesEntry;

constexpr int frameColour = colour::lightRed;
constexpr int helpKey = functionKey::f1;
constexpr int currentColumn = 37;
constexpr int speedColumn = 47;
constexpr std::string_view pointMask = "##.##";

constexpr std::array<TextView, 1> countItem = {"  N  "_cp};

// "  1  " … " 20  ": the number right-aligned in three cells, then two blanks.
constexpr std::array<TextView, maxKneePoints> pointNumbers = {
    "  1  "_cp, "  2  "_cp, "  3  "_cp, "  4  "_cp, "  5  "_cp, "  6  "_cp, "  7  "_cp,
    "  8  "_cp, "  9  "_cp, " 10  "_cp, " 11  "_cp, " 12  "_cp, " 13  "_cp, " 14  "_cp,
    " 15  "_cp, " 16  "_cp, " 17  "_cp, " 18  "_cp, " 19  "_cp, " 20  "_cp,
};

constexpr std::array<WindowText, 2> countLines = {
    WindowText{10, 24, "   Введите число точек перегиба   "_cp},
    WindowText{11, 24, "электромеханической характеристики"_cp},
};
constexpr std::array<WindowText, 1> countCaptions = {WindowText{15, 23, "[ Enter - ввод    Esc - продолжить ]"_cp}};
constexpr WindowLayout countWindow = {
    .frame = {22, 9, 58, 15, frameColour}, .lines = countLines, .captions = countCaptions};

// The table's frame follows the point count; its heading stands on the first row
// inside, its key hint on the bottom row.
constexpr int tableLeft = 22, tableRight = 58;
constexpr std::array<WindowText, 3> tableHeading = {
    WindowText{1, 28, "номер"_cp},
    WindowText{1, 38, "ток"_cp},
    WindowText{1, 46, "скорость"_cp},
};
// Row 0 only fills the place: drawTable puts in the bottom row of the frame.
constexpr WindowText tableKeyHint = {0, 23, "[ F1-помощь  Enter-ввод  Esc-выход ]"_cp};

constexpr std::array<WindowText, 2> curveCaptions = {
    WindowText{26, 17, "Естественная электромеханическая характеристика"_cp},
    WindowText{27, 29, "в относительных единицах"_cp},
};
constexpr WindowLayout curveWindow = {.frame = {15, 25, 64, 28, frameColour}, .lines = {}, .captions = curveCaptions};

// Returns a reference into the parameter table, so assigning to the result changes the entry
// itself.
double& entryOf(DriveProgram& program, int n) {
  return program.core.parameters.entry[static_cast<std::size_t>(n)];
}

std::span<const int> fieldKeysOff(const DriveProgram& program) {
  return program.profile.uiProfile().numberFieldKeysOff;
}

void drawTable(DriveProgram& program, int n, KneeTableRows rows) {
  TextScreen& text = program.platform.text;
  text.clearScreen();
  // The heading rows are relative to the frame, so a copy is shifted: with the top at row 6 the
  // heading stands on row 7.
  std::array<WindowText, tableHeading.size()> heading = tableHeading;
  for (WindowText& t : heading) t.row += rows.top;
  const std::array<WindowText, 1> keyHint = {WindowText{rows.bottom, tableKeyHint.column, tableKeyHint.text}};
  drawWindow(program.ui, {.frame = {tableLeft, rows.top, tableRight, rows.bottom, frameColour},
                          .lines = heading, .captions = keyHint, .linesColour = colour::yellow});
  for (int k = 1; k <= n; ++k) {
    text.moveTo(rows.top + 1 + k, currentColumn);
    text.writeNumber(pointMask, entryOf(program, kneeCurrent(k)), false);
    text.moveTo(rows.top + 1 + k, speedColumn);
    text.writeNumber(pointMask, entryOf(program, kneeSpeed(k)), false);
  }
  drawWindow(program.ui, curveWindow);
}

// One value of a point: blanked, typed, blanked, shown.
void editPointValue(DriveProgram& program, int row, int column, double& value) {
  TextScreen& text = program.platform.text;
  text.moveTo(row, column);
  // Ten blanks from column 37 end at column 46, just before the speed column, so blanking a
  // current leaves the speed beside it alone.
  text.write(TextScreen::spaces(10));
  value = numberField(program.ui, row, column, value, 2, 2, fieldKeysOff(program));
  text.moveTo(row, column);
  text.write(TextScreen::spaces(10));
  text.moveTo(row, column);
  text.writeNumber(pointMask, value, false);
}

// F1 stays armed with the help page only while the table is open.
class KneeHelpKey {
 public:
  explicit KneeHelpKey(DriveProgram& program) : keys_(program.platform.keys) {
    const UiProfile& profile = program.profile.uiProfile();
    UiContext& ui = program.ui;
    // The handler keeps references to the interface context and the profile, so both must outlive
    // the time the key is enabled.
    keys_.bindKey(helpKey, [&ui, &profile] { showKneePointHelp(ui, profile); });
    keys_.enableKey(helpKey);
  }
  ~KneeHelpKey() { keys_.disableKey(helpKey); }
  // Not copyable, because the end of a copy would disable the key while the original still needs
  // it.
  KneeHelpKey(const KneeHelpKey&) = delete;
  KneeHelpKey& operator=(const KneeHelpKey&) = delete;

 private:
  KeyEvents& keys_;
};

}  // namespace

// The two halves of the count add up to the count, so bottom - top is always count + 3. Five
// points give rows 9 and 17, with the points on 11 to 15 and row 16 blank. Twenty give 1 and 24,
// which still ends above the curve window at row 25.
KneeTableRows kneeTableRows(int count) {
  return {11 - count / 2, static_cast<int>(std::floor(count / 2.0 + 0.5)) + 14};
}

int kneeTableCount(double entry) {
  if (!(entry > 0)) return 0;  // NaN too
  // Tested before the cast, so that a huge number is not converted to int. Below the limit the
  // fraction is dropped: 7.9 gives 7.
  if (entry >= maxKneePoints) return maxKneePoints;
  return static_cast<int>(entry);
}

void editKneePoints(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  double& count = entryOf(program, kneeCount);
  drawWindow(program.ui, countWindow);
  for (;;) {
    text.moveTo(13, 44);
    text.writeNumber("##", count, false);
    const int choice = selectionList(program.ui, 1, countItem, 13, 34);
    if (program.ui.redrawPending) return;  // drawn over: back to the menu, redrawn
    if (choice == 0) {
      if (count > 0) break;
      continue;  // no points yet: the count has to be given
    }
    text.moveTo(13, 44);
    text.write(TextScreen::spaces(11));
    double typed = numberField(program.ui, 13, 44, count, 2, 0, fieldKeysOff(program));
    // A typed 35 becomes 20, the number of labels in pointNumbers, from which the table takes its
    // rows.
    if (typed > maxKneePoints) typed = maxKneePoints;
    if (typed < 0) typed = 0;
    count = typed;
    text.moveTo(13, 44);
    text.write(TextScreen::spaces(11));
  }
  showKneeTable(program);
}

void showKneeTable(DriveProgram& program) {
  const int n = kneeTableCount(entryOf(program, kneeCount));
  const KneeTableRows rows = kneeTableRows(n);
  // Its destructor disables F1 when this function returns, so the key needs no release of its own
  // at the exit.
  KneeHelpKey help(program);
  int point = 1;
  bool draw = true;
  for (;;) {
    if (draw) drawTable(program, n, rows);
    draw = false;
    const int k = selectionList(program.ui, point,
                                std::span<const TextView>(pointNumbers.data(), static_cast<std::size_t>(n)),
                                rows.top + 2, 28);
    // The table has been drawn over while the list was open. The flag is taken back here, the
    // list's result is dropped, and the next pass draws everything again with the list starting at
    // the last chosen point.
    if (program.ui.redrawPending) {
      program.ui.redrawPending = false;
      draw = true;
      continue;
    }
    if (k == 0) break;
    point = k;
    const int row = rows.top + 1 + k;
    editPointValue(program, row, currentColumn, entryOf(program, kneeCurrent(k)));
    editPointValue(program, row, speedColumn, entryOf(program, kneeSpeed(k)));
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive
