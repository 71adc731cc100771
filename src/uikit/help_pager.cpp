/*
 * Draws a help page and waits for a key: the frame goes first, since it blanks the inside, then
 * the title, centred by helpTitleColumn, and the rows; the HelpPage overload unpacks its fields
 * into the main one.
 */
#include "uikit/help_pager.h"

#include "uikit/framed_window.h"

namespace edrive {

namespace {
constexpr int helpFrameColour = colour::magenta;
constexpr int titleColour = colour::white;
}  // namespace

int helpTitleColumn(int left, int right, int length) {
  const int twice = left + right - length;  // twice the exact column
  // Integer division truncates toward zero, so negatives are rounded down by hand: −3 gives −2,
  // not −1.
  const int floor = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
  if (twice % 2 == 0) return floor;
  // Length 25 between 4 and 76 gives twice = 55 and floor 27, which is odd, so column 28.
  return floor % 2 == 0 ? floor : floor + 1;  // a half goes to the even neighbour
}

int helpPager(UiContext& ui, int left, int top, int right, int bottom, TextView title,
              const HelpTable& table) {
  TextScreen& text = ui.platform.text;
  framedWindow(text, left, top, right, bottom, helpFrameColour);
  text.setColour(titleColour);
  if (!title.empty()) {
    text.moveTo(top + 2, helpTitleColumn(left, right, static_cast<int>(title.size())));
    text.writeLine(title);
  }
  const int first = title.empty() ? top + 1 : top + 3;
  // A count beyond the stored rows is cut to their number, keeping the index inside the span.
  const int shown = table.count < static_cast<int>(table.rows.size())
                        ? table.count
                        : static_cast<int>(table.rows.size());
  for (int i = 1; i <= shown; ++i) {
    const HelpRow& row = table.rows[static_cast<std::size_t>(i - 1)];
    text.setColour(row.colour);
    text.moveTo(first + i, left + 2);
    text.writeLine(row.text);
  }
  text.setColour(titleColour);
  text.waitKey();
  return 1;
}

int helpPager(UiContext& ui, const HelpPage& page) {
  return helpPager(ui, page.left, page.top, page.right, page.bottom, page.title, page.table);
}

}  // namespace edrive
