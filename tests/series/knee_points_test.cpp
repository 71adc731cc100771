// Menu item 21 of tulem-98: the knee-point count window and the knee-point table.

#include <gtest/gtest.h>

#include "support/series_screens_rig.h"

#include <cmath>
#include <limits>
#include <string>

#include "series/screens/knee_points.h"
#include "support/expect_screen.h"
#include "support/program_rig.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"

namespace edrive {
namespace {

using testing::ProgramRig;

using Rig = testing::SeriesScreensRig;

// Item 21 is three above item 1.
constexpr const char* openCount = "Up Up Up Enter ";
// The example's ten points, then the table.
constexpr const char* openTable = "F4 Up Up Up Enter Esc ";

// The frame needs N + 3 rows below its top, and in these cases the top rises one row for every two
// points: 11 for N = 0, 6 for N = 10. At N = 20 the frame spans rows 1 to 24.
TEST(KneePoints, TableFrameLeavesOneBlankRowBelowTheLastPoint) {
  struct Case {
    int count, top, bottom;
  } cases[] = {{0, 11, 14}, {1, 11, 15}, {2, 10, 15}, {3, 10, 16}, {10, 6, 19}, {19, 2, 24}, {20, 1, 24}};
  for (const Case& c : cases) {
    EXPECT_EQ(kneeTableRows(c.count), (KneeTableRows{c.top, c.bottom})) << "N = " << c.count;
    // Points on rows top + 2 .. top + 1 + N, then one blank row.
    if (c.count > 0) {
      // The difference of 2 is the blank row plus the step to the frame. With N = 10 the points
      // take rows 8 to 17, row 18 is blank and the frame closes on row 19.
      EXPECT_EQ(c.bottom - (c.top + 1 + c.count), 2) << "N = " << c.count;
    }
  }
}

// The entry is a double and may hold anything, so limits matter before it becomes an int:
// converting 1e300 or NaN directly is undefined in C++. NaN has to give 0.
TEST(KneePoints, TableCountIsTheWholePartOfTheEntryWithinTheCapacity) {
  struct Case {
    double entry;
    int count;
  } cases[] = {{0, 0}, {0.5, 0}, {7.9, 7}, {20, 20}, {25, 20}, {-3, 0}, {1e300, 20},
               {std::numeric_limits<double>::quiet_NaN(), 0}, {-std::numeric_limits<double>::infinity(), 0}};
  for (const Case& c : cases) EXPECT_EQ(kneeTableCount(c.entry), c.count) << "entry " << c.entry;
}

TEST(KneePoints, CountWindowShowsTheCountAndEscWithNoPointsKeepsItOpen) {
  // The count is still 0 because F4 was not pressed. Neither Esc may lead on to the table, so the
  // window must still be on the screen when the script ends.
  Rig t(std::string(openCount) + "Esc Esc");
  t.runMenu();
  EXPECT_EQ(t.at(9, 22, 1), "╔");
  EXPECT_EQ(t.colourAt(9, 22), 12);
  EXPECT_EQ(t.at(15, 59, 1), "╝");
  EXPECT_EQ(t.at(10, 24, 34), "   Введите число точек перегиба   ");
  EXPECT_EQ(t.at(11, 24, 34), "электромеханической характеристики");
  EXPECT_EQ(t.at(15, 23, 36), "[ Enter - ввод    Esc - продолжить ]");
  EXPECT_EQ(t.colourAt(15, 23), 12);
  EXPECT_EQ(t.at(13, 34, 5), "  N  ");
  EXPECT_EQ(t.at(13, 44, 2), " 0");
  EXPECT_EQ(t.colourAt(13, 34), 2);
}

TEST(KneePoints, F1IsNotArmedInTheCountWindow) {
  // F1 comes as a plain extended key: no help page over the window.
  Rig t(std::string(openCount) + "F1");
  t.runMenu();
  EXPECT_EQ(t.at(10, 24, 34), "   Введите число точек перегиба   ");
  EXPECT_EQ(t.at(2, 4, 1), " ");  // no frame of a help page
}

TEST(KneePoints, TypedCountIsKeptWithinZeroToTwenty) {
  // Two different limits show here: 123 becomes 12 because the field takes two characters, while
  // 25 fits the field and is then cut to 20. A negative count becomes 0 and 4.5 keeps its whole
  // part.
  struct Case {
    std::string typed;
    double stored;
    std::string shown;
  } cases[] = {{"7", 7, " 7"}, {"25", 20, "20"}, {"-3", 0, " 0"}, {"123", 12, "12"}, {"4.5", 4, " 4"}};
  for (const Case& c : cases) {
    Rig t(std::string(openCount) + "Enter " + c.typed + " Enter");
    t.runMenu();
    EXPECT_EQ(t.entry(29), c.stored) << c.typed;
    // The nine blanks make sure that no part of the typed text is left to the right of the redrawn
    // count.
    EXPECT_EQ(t.at(13, 44, 11), c.shown + std::string(9, ' ')) << c.typed;
  }
}

TEST(KneePoints, TableShowsTheExamplePointsInItsFrame) {
  Rig t(openTable);
  t.runMenu();
  // The menu is gone: the screen was cleared before the table.
  testing::expectScreen(t.rig, "series/knee_table.txt");
  EXPECT_EQ(t.colourAt(6, 22), 12);   // the frame,
  EXPECT_EQ(t.colourAt(7, 28), 14);   // the heading,
  EXPECT_EQ(t.colourAt(19, 23), 12);  // the key hint,
  EXPECT_EQ(t.colourAt(27, 29), 12);  // the curve's caption
  EXPECT_EQ(t.colourAt(8, 28), 2);    // and the marked first point
}

// The count is typed here instead of loaded, and Esc then goes on to the table. A top at row 11
// puts the point on 13, the blank row on 14 and the closing frame on 15.
TEST(KneePoints, OnePointTableHasItsSingleRowOnRow13) {
  Rig t(std::string(openCount) + "Enter 1 Enter Esc");
  t.runMenu();
  EXPECT_EQ(t.at(11, 22, 1), "╔");
  EXPECT_EQ(t.at(13, 28, 5), "  1  ");
  EXPECT_EQ(t.at(14, 28, 5), "     ");
  EXPECT_EQ(t.at(15, 22, 1), "╚");
}

// Point k keeps its current in entry 29 + k and its speed in entry 49 + k, and is shown on row 7 +
// k in the ten-point table. Two steps down reach point 3: entries 32 and 52, row 10.
TEST(KneePoints, EditingAPointAsksForBothValuesAndKeepsTheHighlight) {
  Rig t(std::string(openTable) + "Down Down Enter 0.55 Enter 1.5 Enter");
  t.runMenu();
  EXPECT_EQ(t.entry(32), 0.55);
  EXPECT_EQ(t.entry(52), 1.5);
  EXPECT_EQ(t.at(10, 37, 20), " 0.55      1.50     ");
  EXPECT_EQ(t.colourAt(10, 28), 2);

  // Each case edits point 1 in a fresh rig, so an abandoned field must still hold the example's
  // 0.3 or 2.2. Esc drops only the field it is pressed in: after Esc on the current, the speed is
  // still asked for.
  struct Case {
    std::string keys;
    double current, speed;
    std::string shown;
  } cases[] = {
      {"Enter Esc 1.5 Enter", 0.3, 1.5, " 0.30      1.50"},    // Esc keeps the current
      {"Enter -9.99 Enter Esc", -9.99, 2.2, "-9.99      2.20"},  // negative accepted
      {"Enter 123.456 Enter 0 Enter", 12.45, 0, "12.45      0.00"},  // two digits each side
  };
  for (const Case& c : cases) {
    Rig p(std::string(openTable) + c.keys);
    p.runMenu();
    EXPECT_EQ(p.entry(30), c.current) << c.keys;
    EXPECT_EQ(p.entry(50), c.speed) << c.keys;
    EXPECT_EQ(p.at(8, 37, 15), c.shown) << c.keys;
  }
}

// The keys leave the table, reopen the count window from the menu, type 5 and go on to the table.
// Five points give a frame from row 9 to 17, with point 5 on row 15 and row 16 blank.
TEST(KneePoints, FewerPointsHideTheRestWithoutClearingThem) {
  // Back in the menu the highlight is on item 21.
  Rig fewer(std::string(openTable) + "Esc Enter Enter 5 Enter Esc");
  fewer.runMenu();
  EXPECT_EQ(fewer.entry(29), 5);
  EXPECT_EQ(fewer.at(15, 28, 30), "  5       0.70      1.15      ");
  EXPECT_EQ(fewer.at(16, 28, 30), std::string(30, ' '));
  EXPECT_EQ(fewer.at(17, 22, 1), "╚");
  // Only the count changed: entries 35 to 39 and 55 to 59 must keep the hidden points' values.
  for (int k = 6; k <= 10; ++k) {
    EXPECT_NE(fewer.entry(29 + k), 0) << "point " << k;
    EXPECT_NE(fewer.entry(49 + k), 0) << "point " << k;
  }

  // Raising the count back to 10 must bring point 10 back with its old numbers, without typing
  // them again.
  Rig again(std::string(openTable) + "Esc Enter Enter 5 Enter Esc Esc "
                                     "Enter Enter 10 Enter Esc");
  again.runMenu();
  EXPECT_EQ(again.at(17, 28, 30), " 10       2.00      0.75      ");
}

TEST(KneePoints, F1ShowsTheHelpPageAndTheTableIsDrawnAgain) {
  Rig help(std::string(openTable) + "F1");
  help.runMenu();
  EXPECT_EQ(help.at(8, 11, 48), "               Естественная  электромеханическая");

  // Down moves the highlight to point 2 without editing it, so the redraw after the help page has
  // to return it to point 1.
  Rig t(std::string(openTable) + "Down F1 Space");
  t.runMenu();
  EXPECT_EQ(t.at(7, 28, 5), "номер");
  EXPECT_EQ(t.at(9, 28, 30), "  2       0.40      1.70      ");
  EXPECT_EQ(t.at(19, 23, 36), "[ F1-помощь  Enter-ввод  Esc-выход ]");
  // The highlight starts again on the point edited last (none yet: point 1).
  EXPECT_EQ(t.colourAt(8, 28), 2);
}

TEST(KneePoints, EscLeavesToTheFullyRedrawnMenuWithItsOwnF1) {
  Rig t(std::string(openTable) + "Esc");
  t.runMenu();
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
  EXPECT_EQ(t.at(22, 10, 64), "           Ввод каталожной хaрактеристики двигателя             ");
  EXPECT_EQ(t.colourAt(22, 10), 2);

  // F1 in the menu is the general help again.
  Rig help(std::string(openTable) + "Esc F1");
  help.runMenu();
  // This inequality would also hold if no help page had opened, so the next check looks for a
  // piece of the page's frame.
  EXPECT_NE(help.at(8, 11, 48), "               Естественная  электромеханическая");
  EXPECT_EQ(help.at(4, 4, 1), "║");
}

// Writes the entry directly, bypassing the limits of the count window, and calls the table without
// the menu; the test therefore sets the graphics mode itself. With 20 points the top is row 1, so
// the last point must be on row 22.
TEST(KneePoints, ACountFromAFileBeyondTheCapacityShowsTwentyPoints) {
  HeadlessRig rig("");
  DriveProgram program(rig.platform, seriesProfile());
  rig.platform.text.setMode(ScreenMode::Graphics);
  program.core.parameters.entry[29] = 1e300;
  rig.run([&] { showKneeTable(program); });
  std::string last;
  for (int c = 28; c < 33; ++c) last += cellToUtf8(rig.screen.cell(22, c).character);
  EXPECT_EQ(last, " 20  ");
}

}  // namespace
}  // namespace edrive
