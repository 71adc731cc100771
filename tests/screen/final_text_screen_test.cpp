/*
 * Checks how a text screen is turned into plain text: one line per row, from the top row down to
 * the last with anything on it, with the blanks at the end of each row cut.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "screen/final_text_screen.h"

namespace edrive {
namespace {

void put(ScreenBuffer& screen, int row, int column, std::string_view ascii) {
  for (std::size_t i = 0; i < ascii.size(); ++i)
    screen.putCell(row, column + static_cast<int>(i), static_cast<std::uint8_t>(ascii[i]), 7);
}

TEST(FinalTextScreen, RowsUpToTheLastWrittenOne) {
  ScreenBuffer screen;
  screen.setMode(ScreenMode::Text80);
  EXPECT_EQ(finalTextScreen(screen), "") << "a blank screen leaves nothing";
  put(screen, 1, 1, "Usage: X c:\\");
  put(screen, 2, 3, "second  ");
  EXPECT_EQ(finalTextScreen(screen), "Usage: X c:\\\n  second\n");
  put(screen, 4, 1, "fourth");
  EXPECT_EQ(finalTextScreen(screen), "Usage: X c:\\\n  second\n\nfourth\n") << "inner empty rows stay";
  // The last cell of the 25 by 80 screen: the blanks before it are kept, and row 25 ends with a
  // newline too.
  put(screen, 25, 80, "z");
  const std::string all = finalTextScreen(screen);
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 25) << "a full screen keeps every row";
  EXPECT_EQ(all.substr(all.size() - 3), " z\n");
}

TEST(FinalTextScreen, LeadingEmptyRowsStay) {
  ScreenBuffer screen;
  put(screen, 3, 1, "x");
  EXPECT_EQ(finalTextScreen(screen), "\n\nx\n");
}

}  // namespace
}  // namespace edrive
