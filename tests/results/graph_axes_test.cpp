/*
 * Checks how the graph scales are chosen from the extremes of a run and how the axes are drawn for
 * them. The drawing tests probe single pixels for lines, dots and ticks, and text cells for
 * numbers and names. Both rest on one geometry: zero lies at y = 232, the ends of the current and
 * torque scale at y = 40 and 424, and a text row is 16 pixels high, so a grid line and its number
 * meet on the same row.
 */
#include "results/graph_axes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/screen_cells.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::graphicsScreen;

// The maximum comes first, so a reverse run puts its large magnitude in the second argument.
Extremes range(double max, double min) { return Extremes{max, min}; }

TEST(ChooseGraphScales, FitsCurrentTorqueAndSpeedToTheLargestMagnitudes) {
  struct Case {
    const char* what;
    Extremes I, M, W2;
    int currentTorque, speed;
  };
  // The larger magnitude of current and torque picks the first scale, and a whole number moves on
  // to the next one: 1.0 gives 2 and 2.0 gives 3, with 4 as the upper limit even for 37.5. For
  // speed the limit belongs to the smaller scale: 1.3 stays on 1, while 1.31 and -1.31 need 2.
  const std::vector<Case> cases = {
      {"current exactly 2.0", range(2.0, 0), range(1.0, 0), range(1.0, 0), 3, 1},
      {"current 0.99", range(0.99, -0.2), range(0.5, 0), range(1.0, 0), 1, 1},
      {"torque 4.0", range(1.0, 0), range(4.0, 0), range(1.0, 0), 4, 1},
      {"current far above 4", range(37.5, 0), range(1.0, 0), range(1.0, 0), 4, 1},
      {"negative torque beats positive", range(0.5, 0), range(0.8, -2.5), range(1.0, 0), 3, 1},
      {"nothing at all", range(0, 0), range(0, 0), range(0, 0), 1, 1},
      {"speed exactly 1.3", range(1, 0), range(1, 0), range(1.3, 0), 2, 1},
      {"speed 1.31", range(1, 0), range(1, 0), range(1.31, 0), 2, 2},
      {"reverse speed -1.31", range(1, 0), range(1, 0), range(0.2, -1.31), 2, 2},
  };
  for (const Case& c : cases) {
    // The starting scales are 4 and 1, so a scale that was kept instead of chosen anew shows up in
    // most rows. The black-and-white flag has to pass through unchanged.
    GraphScales s = chooseGraphScales(GraphScales{4, 1, true}, c.I, c.M, c.W2);
    EXPECT_EQ(s.currentTorqueScale, c.currentTorque) << c.what;
    EXPECT_EQ(s.speedScale, c.speed) << c.what;
    EXPECT_TRUE(s.blackAndWhite) << c.what;
  }
}

TEST(GraphAxes, RunScalesDrawTheFrameGridsAndTicks) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  drawGraphAxes(rig.platform, GraphScales{}, 20.0);
  const ScreenBuffer& s = rig.screen;
  // The three lines.
  for (int x : {40, 100, 333, 620}) EXPECT_EQ(s.pixel(x, 232), 15) << "zero line x=" << x;
  EXPECT_EQ(s.pixel(621, 232), 0);
  for (int y : {16, 100, 300, 448}) {
    EXPECT_EQ(s.pixel(40, y), 15) << "left axis y=" << y;
    EXPECT_EQ(s.pixel(80, y), 15) << "origin line y=" << y;
  }
  EXPECT_EQ(s.pixel(40, 449), 0);
  // Current and torque grid on scale 4: every 48 pixels from 40 to 424.
  for (int y = 40; y <= 424; y += 48) {
    if (y == 232) continue;
    EXPECT_EQ(s.pixel(38, y), 15) << "tick y=" << y;
    EXPECT_EQ(s.pixel(45, y), 15) << "dot y=" << y;
    EXPECT_EQ(s.pixel(46, y), 0) << "between dots y=" << y;
    EXPECT_EQ(s.pixel(615, y), 15) << "last dots y=" << y;
  }
  EXPECT_EQ(s.pixel(38, 64), 0);  // no current tick on a speed mark
  // Speed marks: dots every 10 pixels from x = 80.
  for (int y : {64, 148, 316, 400}) {
    EXPECT_EQ(s.pixel(82, y), 15) << "speed tick y=" << y;
    EXPECT_EQ(s.pixel(90, y), 15) << "speed dot y=" << y;
    EXPECT_EQ(s.pixel(85, y), 0) << "between speed dots y=" << y;
  }
  // Time grid: dots every 6 pixels from 16 to 448, ticks across the zero line.
  for (int x = 180; x <= 580; x += 100) {
    EXPECT_EQ(s.pixel(x, 16), 15) << "time dot x=" << x;
    EXPECT_EQ(s.pixel(x, 17), 0) << "between time dots x=" << x;
    EXPECT_EQ(s.pixel(x, 448), 15) << "last time dot x=" << x;
    EXPECT_EQ(s.pixel(x, 230), 15) << "time tick x=" << x;
    EXPECT_EQ(s.pixel(x, 234), 15) << "time tick x=" << x;
  }
}

TEST(GraphAxes, ScaleThreePutsGridLinesAndNumbersOnTheirRows) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  drawGraphAxes(rig.platform, GraphScales{3, 1, false}, 10.0);
  // One unit on scale 3 is 192 / 3 = 64 pixels, or four text rows: 232 - 64 = 168, then 104 and
  // 40. The number 3 of scale 4 would lie at y = 88 on row 6, so both places must be blank.
  for (int y : {40, 104, 168, 296, 360, 424}) {
    EXPECT_EQ(rig.screen.pixel(42, y), 15) << "y=" << y;
    EXPECT_EQ(rig.screen.pixel(50, y), 15) << "y=" << y;
  }
  EXPECT_EQ(rig.screen.pixel(50, 88), 0);  // a scale-4 line is not drawn
  const std::vector<std::pair<int, std::string>> numbers = {
      {3, " 3"}, {7, " 2"}, {11, " 1"}, {15, " 0"}, {19, "-1"}, {23, "-2"}, {27, "-3"}};
  for (const auto& [row, text] : numbers) EXPECT_EQ(cellsAt(rig, row, 2, 3), text + " ") << "row " << row;
  EXPECT_EQ(cellsAt(rig, 6, 2, 2), "  ");  // nothing of scale 4 on row 6
}

TEST(GraphAxes, ScaleNumbersForEveryCurrentTorqueScale) {
  // The numbers spread over the 24 rows from 3 to 27, so neighbours are 12 / scale rows apart: 3,
  // 4, 6 and 12 rows for scales 4, 3, 2 and 1.
  const std::vector<std::pair<int, std::vector<int>>> rowsOf = {
      {4, {3, 6, 9, 12, 15, 18, 21, 24, 27}}, {3, {3, 7, 11, 15, 19, 23, 27}},
      {2, {3, 9, 15, 21, 27}}, {1, {3, 15, 27}}};
  for (const auto& [scale, rows] : rowsOf) {
    HeadlessRig rig("");
    graphicsScreen(rig);
    drawGraphAxes(rig.platform, GraphScales{scale, 1, false}, 20.0);
    // Counts down from the scale to its negative while the rows go down the screen; a blank stands
    // in for the sign of zero and positive numbers.
    int v = scale;
    for (int row : rows) {
      std::string expected = (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v);
      EXPECT_EQ(cellsAt(rig, row, 2, 2), expected) << "scale " << scale << " row " << row;
      --v;
    }
  }
}

TEST(GraphAxes, NamesSpeedNumbersAndTimeLabels) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  drawGraphAxes(rig.platform, GraphScales{4, 2, false}, 10.0);
  EXPECT_EQ(cellsAt(rig, 2, 2, 3), "M,I");
  EXPECT_EQ(rig.screen.cell(2, 2).colour, 11);
  EXPECT_EQ(rig.screen.cell(2, 3).colour, 15);
  EXPECT_EQ(rig.screen.cell(2, 4).colour, 10);
  EXPECT_EQ(cellsAt(rig, 2, 9, 1), "W");
  EXPECT_EQ(rig.screen.cell(2, 9).colour, 12);
  EXPECT_EQ(cellsAt(rig, 4, 8, 2), " 2");
  EXPECT_EQ(cellsAt(rig, 26, 8, 2), "-2");
  // Labels mark fifths of the 10 s span. Divisions of 100 pixels are 12.5 columns of 8 pixels, so
  // the label columns advance by 12 and 13 in turn.
  const std::vector<std::pair<int, std::string>> labels = {
      {21, " 2.00"}, {33, " 4.00"}, {46, " 6.00"}, {58, " 8.00"}, {71, "10.00"}};
  for (const auto& [column, text] : labels) EXPECT_EQ(cellsAt(rig, 16, column, 5), text) << column;
  EXPECT_EQ(cellsAt(rig, 16, 77, 3), "t,c");
  // The names are written in several colours, so the text colour must be set back to 15 for
  // whatever is written next.
  EXPECT_EQ(rig.platform.text.colour(), 15);
}

// Drawing the axes must not clear the screen first, so text placed earlier survives.
TEST(GraphAxes, KeepsWhatIsAlreadyOnTheScreen) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  rig.platform.text.moveTo(30, 15);
  rig.platform.text.write("legend"_cp);
  drawGraphAxes(rig.platform, GraphScales{}, 20.0);
  EXPECT_EQ(cellsAt(rig, 30, 15, 6), "legend");
}

// The second rig draws, clears and draws again. Equal pixels show that neither the first drawing
// nor the clearing leaves a state behind, such as a colour, that alters the next frame.
TEST(GraphAxes, RedrawingGivesTheSameFrame) {
  HeadlessRig once("");
  graphicsScreen(once);
  drawGraphAxes(once.platform, GraphScales{}, 20.0);
  HeadlessRig twice("");
  graphicsScreen(twice);
  drawGraphAxes(twice.platform, GraphScales{}, 20.0);
  twice.platform.text.clearScreen();
  drawGraphAxes(twice.platform, GraphScales{}, 20.0);
  EXPECT_EQ(once.screen.render().pixels, twice.screen.render().pixels);
}

}  // namespace
}  // namespace edrive
