#pragma once

// Help tables and the pager that shows one inside a magenta double frame.

#include <span>

#include "screen/palette.h"
#include "text/cp866.h"
#include "uikit/ui_context.h"

namespace edrive {

// One row of a help table: its colour and its text (at most 69 cells).
struct HelpRow {
  int colour = colour::lightGrey;
  TextView text;
};

// A row count and the stored rows; only the first `count` are shown.
struct HelpTable {
  int count = 0;
  std::span<const HelpRow> rows;
};

// One help page: the window, its title ("" for none) and its table.
struct HelpPage {
  int left = 0, top = 0, right = 0, bottom = 0;
  TextView title;
  HelpTable table;
};

// Frames the window in colour 5, writes the title centred on row top + 2 (colour
// 15), the rows from top + 4 (top + 2 without a title) at column left + 2, each in
// its colour, then waits for a press. The key stays in the keyboard buffer.
// Always returns 1.
int helpPager(UiContext& ui, int left, int top, int right, int bottom, TextView title,
              const HelpTable& table);
int helpPager(UiContext& ui, const HelpPage& page);

// The title's column: (left + right − length) / 2 to the nearest integer, a half
// going to the even neighbour (27 cells between 4 and 76 stand at 26).
int helpTitleColumn(int left, int right, int length);

}  // namespace edrive
