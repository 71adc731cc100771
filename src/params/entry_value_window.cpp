/*
 * Runs a small edit window from a description of its layout: the frame and starting values are
 * drawn once, then a loop takes the chosen item, opens a number field on its row and rewrites that
 * value. Item numbers lead to parameter entries through the description's own table, and edits go
 * straight into the program's parameter set.
 */
#include "params/entry_value_window.h"

#include <cstddef>

#include "interactive/drive_program.h"
#include "uikit/framed_window.h"
#include "uikit/number_field.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {

void writeAt(TextScreen& text, int row, int column, TextView s) {
  text.moveTo(row, column);
  text.write(s);
}

void showValue(TextScreen& text, int row, const ValueLook& look, double value) {
  if (look.blanks > 0) writeAt(text, row, look.column, TextScreen::spaces(look.blanks));
  text.moveTo(row, look.column);
  text.writeNumber(look.mask, value, false);
}

// Items count from 1, the table from 0; the list's answer 0 must be sorted out before this call.
int entryOf(const EntryValueWindow& w, int item) { return w.entries[static_cast<std::size_t>(item - 1)]; }

double& valueOf(DriveProgram& program, int entry) {
  return program.core.parameters.entry[static_cast<std::size_t>(entry)];
}

void drawWindow(DriveProgram& program, const EntryValueWindow& w) {
  TextScreen& text = program.platform.text;
  framedWindow(program.ui, w.left, w.top, w.right, w.bottom, w.colour);
  for (const WindowText& title : w.titles) writeAt(text, title.row, title.column, title.text);
  for (int k = 1; k <= static_cast<int>(w.entries.size()); ++k)
    if (entryOf(w, k) != 0) showValue(text, w.listRow + k - 1, w.shown, valueOf(program, entryOf(w, k)));
  if (!w.footer.text.empty()) {
    text.setColour(w.colour);
    writeAt(text, w.footer.row, w.footer.column, w.footer.text);
    text.setColour(colour::white);
  }
}

}  // namespace

void editEntryValues(DriveProgram& program, const EntryValueWindow& w) {
  TextScreen& text = program.platform.text;
  drawWindow(program, w);
  int item = w.firstItem;
  for (;;) {
    const int k = selectionList(program.ui, item, w.items, w.listRow, w.listColumn);
    if (k == 0) return;
    item = k;
    const int entry = entryOf(w, k);
    if (entry == 0) continue;  // the mark never rests on an empty item
    // With listRow 9, item 3 has its value on row 9 + 3 − 1 = 11.
    const int row = w.listRow + k - 1;
    // A reference into the parameter set: a typed number is stored at once, and leaving the window
    // undoes nothing.
    double& value = valueOf(program, entry);
    writeAt(text, row, w.fieldColumn, TextScreen::spaces(w.cleared));
    value = numberField(program.ui, row, w.fieldColumn, value, w.integerDigits, w.decimals,
                        program.profile.uiProfile().numberFieldKeysOff);
    showValue(text, row, w.edited, value);
  }
}

}  // namespace edrive
