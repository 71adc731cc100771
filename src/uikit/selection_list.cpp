#include "uikit/selection_list.h"

#include "keys/key_names.h"

namespace edrive {

namespace {

constexpr int unmarkedColour = colour::white;
constexpr int markedColour = colour::green;
constexpr int markColour = colour::yellow;

void drawMark(UiContext& ui, std::span<const TextView> items, int current, int row, int column,
              int textColour, int boxColour) {
  TextScreen& text = ui.platform.text;
  const TextView item = items[static_cast<std::size_t>(current - 1)];
  const int itemRow = row + current - 1;
  text.setColour(textColour);
  text.moveTo(itemRow, column);
  text.write(item);
  const MarkRectangle box = markRectangle(itemRow, column, static_cast<int>(item.size()));
  ui.platform.graph.drawBox(box.left, box.top, box.right, box.bottom, boxColour);
}

}  // namespace

bool isSkippedItem(TextView item) { return item.empty() || item[0] == '-'; }

int nextSelectableItem(std::span<const TextView> items, int current, int step) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return current;
  // At most n moves: a list of nothing but separators leaves the mark where it lands.
  for (int moves = 0; moves < n; ++moves) {
    current = step < 0 ? ((n + current - 2) % n) + 1 : (current % n) + 1;
    if (!isSkippedItem(items[static_cast<std::size_t>(current - 1)])) break;
  }
  return current;
}

MarkRectangle markRectangle(int itemRow, int column, int length) {
  // With k the item's number, row + k = itemRow + 1.
  return {8 * column - 12, 16 * (itemRow + 1) - 32, 8 * (column + length) - 8,
          16 * (itemRow + 1) - 16};
}

int selectionList(UiContext& ui, int initial, std::span<const TextView> items, int row, int column) {
  TextScreen& text = ui.platform.text;
  const int n = static_cast<int>(items.size());
  if (n == 0) return 0;
  int current = initial < 1 ? 1 : initial > n ? n : initial;

  // The first writing of the column is in the caller's colour.
  for (int i = 1; i <= n; ++i) {
    text.moveTo(row + i - 1, column);
    text.write(items[static_cast<std::size_t>(i - 1)]);
  }
  text.flushKeys();

  for (;;) {
    drawMark(ui, items, current, row, column, markedColour, markColour);
    Text key;
    for (;;) {
      if (ui.redrawPending) return 0;  // the mark stays; the owner redraws
      key = text.readKey();
      if (!key.empty()) break;
      // A handler run inside readKey may have drawn over the screen: hand back
      // before waiting, so that the owner redraws at once.
      if (ui.redrawPending) return 0;
      text.idle();
    }
    drawMark(ui, items, current, row, column, unmarkedColour, 0);

    if (isExtendedKey(key, scan::up)) {
      current = nextSelectableItem(items, current, -1);
    } else if (isExtendedKey(key, scan::down)) {
      current = nextSelectableItem(items, current, +1);
    } else if (isTypedKey(key, typedKey::enter)) {
      return current;
    } else if (isTypedKey(key, typedKey::escape)) {
      return 0;
    }
  }
}

}  // namespace edrive
