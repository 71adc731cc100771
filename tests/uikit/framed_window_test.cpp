/*
 * Draws frames with framedWindow on a headless screen and reads back cells, colours, the cursor
 * and a few pixels. The arguments are left, top, right, bottom and colour, and the right line
 * stands one column beyond `right`. The tests cover a full-width frame, what lies around and
 * inside a frame, the smallest shapes, and text written into one.
 */
#include <gtest/gtest.h>

#include "uikit/framed_window.h"
#include "ui_screen.h"

namespace edrive {
namespace {

using uitest::UiScreen;

// A right argument of 79 puts the right line in column 80, the last one a full-width menu uses.
TEST(FramedWindow, MenuFrameFillsColumnsOneToEightyOfRowsOneToTwentyFiveWithoutScrolling) {
  UiScreen s("");
  TextScreen& text = s.rig.platform.text;
  text.moveTo(26, 1);
  text.write("под рамкой"_cp);  // would move up if the bottom line scrolled
  framedWindow(s.ui, 1, 1, 79, 25, 3);

  EXPECT_EQ(s.cells(1, 1, 80), "╔" + uitest::repeat("═", 78) + "╗");
  EXPECT_EQ(s.cells(25, 1, 1), "╚");
  EXPECT_EQ(s.cells(25, 80, 1), "╝");
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(s.cells(r, 1, 1), "║") << "row " << r;
    EXPECT_EQ(s.cells(r, 80, 1), "║") << "row " << r;
  }
  EXPECT_EQ(s.cells(26, 1, 10), "под рамкой");
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(s.colour(1, c), 3) << "column " << c;
    EXPECT_EQ(s.colour(25, c), 3) << "column " << c;
  }
  // The colour is 15 again and the cursor waits after the bottom-right corner.
  EXPECT_EQ(text.colour(), 15);
  EXPECT_EQ(text.row(), 25);
  EXPECT_EQ(text.column(), 81);
}

TEST(FramedWindow, BlanksItsInsideAndTouchesNothingOutsideLeftToRightPlusOne) {
  UiScreen s("");
  TextScreen& text = s.rig.platform.text;
  // The X field is one cell larger than the frame on every side: rows 7 to 13 around 8 to 12,
  // columns 27 to 54 around 29 to 52. A stray write next to the frame would therefore replace an
  // X.
  for (int r = 7; r <= 13; ++r) {
    text.moveTo(r, 27);
    text.write("XXXXXXXXXXXXXXXXXXXXXXXXXXXX"_cp);  // columns 27…54
  }
  framedWindow(s.ui, 29, 8, 51, 12, 4);

  // 51 − 29 = 22 cells inside, the right line at column 52.
  EXPECT_EQ(s.cells(8, 28, 26), "X╔" + uitest::repeat("═", 22) + "╗X");
  for (int r = 9; r <= 11; ++r)
    EXPECT_EQ(s.cells(r, 28, 26), "X║" + std::string(22, ' ') + "║X") << "row " << r;
  EXPECT_EQ(s.cells(12, 28, 26), "X╚" + uitest::repeat("═", 22) + "╝X");
  EXPECT_EQ(s.cells(7, 28, 26), "XXXXXXXXXXXXXXXXXXXXXXXXXX");
  EXPECT_EQ(s.cells(13, 28, 26), "XXXXXXXXXXXXXXXXXXXXXXXXXX");
  EXPECT_EQ(s.colour(8, 29), 4);
  EXPECT_EQ(s.colour(10, 52), 4);
}

TEST(FramedWindow, SmallestShapes) {
  struct Case {
    const char* name;
    int left, top, right, bottom;
    std::vector<std::string> rows;  // from row `top`, columns left … right + 1
  };
  const Case cases[] = {
      {"two lines, no middle row", 10, 5, 14, 6, {"╔════╗", "╚════╝"}},
      {"two columns wide", 10, 5, 10, 7, {"╔╗", "║║", "╚╝"}},
      {"one blank column inside", 10, 5, 11, 7, {"╔═╗", "║ ║", "╚═╝"}},
  };
  for (const Case& c : cases) {
    UiScreen s("");
    framedWindow(s.ui, c.left, c.top, c.right, c.bottom, 12);
    // Both side lines count, and the right one is at right + 1: for 10 and 14 that is columns 10
    // to 15, six cells. With left equal to right the two lines touch.
    const int width = c.right - c.left + 2;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(s.cells(c.top + static_cast<int>(i), c.left, width), c.rows[i]) << c.name;
    // The row under the bottom line must still be blank, so a shape drawn one row too tall fails
    // here.
    EXPECT_EQ(s.cells(c.top + static_cast<int>(c.rows.size()), c.left, width),
              std::string(static_cast<std::size_t>(width), ' '))
        << c.name;
  }
}

TEST(FramedWindow, TextWrittenInsideKeepsItsOwnColourAndTheFrameItsOwn) {
  UiScreen s("");
  framedWindow(s.ui, 26, 11, 54, 14, 4);
  TextScreen& text = s.rig.platform.text;
  text.setColour(14);
  text.moveTo(12, 29);
  text.write("Внутри"_cp);
  EXPECT_EQ(s.colour(12, 29), 14);
  EXPECT_EQ(s.colour(12, 26), 4);
  EXPECT_EQ(s.colour(12, 55), 4);
  // The frame's glyphs are painted in its colour on the graphics screen.
  bool framePainted = false;
  // Cells are 8 by 16 pixels, so the corner at row 11, column 26 covers x 200 to 207 and y 160 to
  // 175.
  for (int y = 160; y < 176; ++y)
    for (int x = 200; x < 208; ++x) framePainted = framePainted || s.pixel(x, y) == 4;
  EXPECT_TRUE(framePainted);
}

}  // namespace
}  // namespace edrive
