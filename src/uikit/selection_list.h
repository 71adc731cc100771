#pragma once

// The highlight-bar list every choice of the programs is made with (Graphics mode
// only: the mark is a yellow rectangle of pixels).

#include <span>

#include "text/cp866.h"
#include "uikit/ui_context.h"

namespace edrive {

// Writes the items in a column from (row, column), item i at row + i − 1, marks
// item `initial` (green text, yellow rectangle; an initial past either end, as a
// choice read from a hand-made file may be, marks that end) and moves the mark
// with Up/Down, passing over empty items and separators ("-…") and wrapping at
// both ends.
// Returns the item number 1…n on Enter, 0 on Esc, and 0 at once when
// ui.redrawPending is raised while it waits (callers test the flag first).
// After Enter/Esc the colour is 15 and the chosen item is left white; after the
// early return the colour is still 2 and the mark stays.
int selectionList(UiContext& ui, int initial, std::span<const TextView> items, int row, int column);

// The item the mark goes to from `current` (1-based) by one press: step −1 for Up,
// +1 for Down, wrapping, skipping items that are empty or begin with "-".
int nextSelectableItem(std::span<const TextView> items, int current, int step);

// True for an item the mark passes over: empty, or a separator beginning with "-".
bool isSkippedItem(TextView item);

// The mark rectangle, in pixels, of an item of `length` cells standing at text
// (itemRow, column): from four pixels left of its first cell to the first pixel
// column after its last, from the top pixel row of its row to that of the next.
struct MarkRectangle {
  int left, top, right, bottom;
  friend constexpr bool operator==(const MarkRectangle&, const MarkRectangle&) = default;
};
MarkRectangle markRectangle(int itemRow, int column, int length);

}  // namespace edrive
