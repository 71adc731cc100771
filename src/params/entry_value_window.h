#pragma once

// The small windows the mode screens type resistances, switching speeds and stage
// times in: a framed box with one or two title lines, the values of some entries
// beside a list of their captions, and a list loop that edits one entry at a time
// until Esc.

#include <span>
#include <string_view>

#include "text/cp866.h"
#include "uikit/window_layout.h"

namespace edrive {

struct DriveProgram;

// How a value is written: through `mask` from `column`, after `blanks` blanks there
// (0: none).
struct ValueLook {
  int column = 0;
  std::string_view mask;
  int blanks = 0;
};

struct EntryValueWindow {
  int left = 0, top = 0, right = 0, bottom = 0;  // the frame
  int colour = colour::lightGrey;  // of the frame and the footer
  std::span<const WindowText> titles;
  WindowText footer;  // in the frame's colour; no text, no footer

  // List item k stands at row listRow + k − 1, its value on the same row; entries[k − 1]
  // is the entry it edits, 0 for an empty item the mark passes over.
  std::span<const TextView> items;
  std::span<const int> entries;
  int listRow = 0, listColumn = 0;
  int firstItem = 1;  // where the mark starts when the window opens; then on the item edited last

  ValueLook shown;       // the values as the window opens
  int fieldColumn = 0;   // the number field, after `cleared` blanks there
  int cleared = 0;
  int integerDigits = 0, decimals = 0;
  ValueLook edited;      // a value after its edit
};

// Draws the window and edits its entries until the list answers 0 (Esc, or a redraw
// asked for by a handler that drew over it). Nothing is range-checked: the number
// field limits only the digits.
void editEntryValues(DriveProgram& program, const EntryValueWindow& window);

}  // namespace edrive
