// The start-up screen of kasin-98 with the universal magnetization curve.

#include "separate/screens/universal_curve_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "separate/screens/separate_profile.h"
#include "interactive/drive_program.h"
#include "shell/main_loop.h"
#include "support/headless_rig.h"

namespace edrive {
namespace {

// Puts the screen on a headless rig driven by a script of key names. Tests call show first and
// then read the picture from rig.screen, which keeps what was drawn after the run stops.
struct CurveScreen {
  explicit CurveScreen(std::string_view script) : rig(script), program(rig.platform, separateProfile()) {}

  // Shows the screen until a key ends it; false when it still waits at the end of the script.
  bool show() {
    // The lambda works on this object's own program and curve, so changes the screen makes to them
    // can be checked once run returns.
    return rig.run([&] { showUniversalCurve(program.ui, curve); });
  }
  int pixel(int x, int y) const { return rig.screen.pixel(x, y); }
  std::string cells(int row, int column, int length) const {
    std::string s;
    // length counts screen cells, not bytes: a Cyrillic letter fills one cell but adds two bytes
    // to the UTF-8 result.
    for (int c = column; c < column + length; ++c) s += cellToUtf8(rig.screen.cell(row, c).character);
    return s;
  }
  int colour(int row, int column) const { return rig.screen.cell(row, column).colour; }

  // rig must stay declared before program: members are built in declaration order, and program is
  // constructed from rig.platform.
  HeadlessRig rig;
  DriveProgram program;
  UniversalCurve curve;  // not loaded: the screen loads it
};

// The ten points at the scale of the screen: 100 pixels a unit of field current,
// 200 a unit of flux, origin (110, 300).
const CurvePixel points[] = {{110, 300}, {135, 200}, {140, 184}, {157, 150}, {170, 134},
                             {183, 118}, {210, 100}, {285, 75},  {360, 55},  {510, 40}};

// The curve's arrays count from 1 and points from 0, hence the k - 1. Point 4, for example, has
// field current 0.47 and flux 0.75, so it falls on x = 110 + 47 = 157 and y = 300 - 150 = 150.
TEST(UniversalCurveScreen, PointsLieOnTheScreensScales) {
  UniversalCurve c = loadedUniversalCurve();
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(curvePixel(c.i[static_cast<std::size_t>(k)], c.F[static_cast<std::size_t>(k)]), points[k - 1])
        << "point " << k;
}

TEST(UniversalCurveScreen, LoadsTheCurveItShows) {
  CurveScreen s("Space");
  // A segment left over from earlier use; loading has to put it back to 1, as checked below.
  s.curve.j = 6;
  ASSERT_TRUE(s.show());
  EXPECT_EQ(s.curve.N, 10);
  EXPECT_EQ(s.curve.j, 1);
  EXPECT_EQ(s.rig.screen.mode(), ScreenMode::Graphics);
}

TEST(UniversalCurveScreen, FrameTicksAndAxes) {
  CurveScreen s("");
  // With an empty script the screen is drawn and then waits for a key, so false is the expected
  // result and the finished picture stays for the pixel checks.
  EXPECT_FALSE(s.show());
  struct Case {
    int x, y, colour;
    const char* what;
  };
  // Positions follow from the scales: flux 1.3 is y = 300 - 260 = 40 and current 3.5 is x = 110 +
  // 350 = 460. Ticks reach two pixels to each side of their axis, so pixels at distance 3 must be
  // black.
  const Case cases[] = {
      {0, 0, 15, "outer frame corner"},      {639, 479, 15, "outer frame corner"},
      {320, 0, 15, "outer frame top"},       {0, 240, 15, "outer frame left"},
      {2, 2, 15, "inner frame corner"},      {637, 477, 15, "inner frame corner"},
      {320, 477, 15, "inner frame bottom"},  {1, 1, 0, "between the frames"},
      {3, 3, 0, "inside the frames"},        {108, 200, 15, "flux tick 0.5"},
      {112, 100, 15, "flux tick 1.0"},       {108, 40, 15, "flux tick 1.3"},
      {107, 100, 0, "left of a flux tick"},  {110, 10, 7, "top of the flux axis"},
      {110, 9, 0, "above the flux axis"},    {110, 250, 7, "flux axis"},
      {580, 300, 7, "end of the current axis"}, {581, 300, 0, "past the current axis"},
      {400, 300, 7, "current axis"},         {160, 298, 15, "current tick 0.5"},
      {160, 302, 15, "current tick 0.5"},    {460, 298, 15, "current tick 3.5"},
      {460, 303, 0, "below a current tick"}, {165, 302, 0, "between current ticks"},
  };
  for (const Case& c : cases) EXPECT_EQ(s.pixel(c.x, c.y), c.colour) << c.what << " (" << c.x << ", " << c.y << ")";
}

TEST(UniversalCurveScreen, TenPointsJoinedInGreenWithDottedGuides) {
  CurveScreen s("");
  EXPECT_FALSE(s.show());
  // Each point but the last is where the next green line starts; the last keeps its dot.
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(s.pixel(points[k].x, points[k].y), 10) << "point " << k + 1;
  EXPECT_EQ(s.pixel(510, 40), 7) << "point 10";
  // On the lines between the points.
  EXPECT_EQ(s.pixel(186, 116), 10) << "between points 6 and 7";
  // The line falls 15 pixels over 150, from (360, 55) to (510, 40); 100 pixels along it is at y =
  // 45.
  EXPECT_EQ(s.pixel(460, 45), 10) << "between points 9 and 10";
  // At x = 235 the line from (210, 100) to (285, 75) is near y = 92, so y = 96 must stay black.
  EXPECT_EQ(s.pixel(235, 96), 0) << "off the line between points 7 and 8";

  // Guides of every point: dots every ten pixels from the flux axis across to the
  // point and from the current axis up to it, nothing between the dots.
  for (int k = 1; k < 10; ++k) {
    const CurvePixel p = points[k];
    // Both loops stop short of the point, whose own pixel is checked above. Point 2 at (135, 200)
    // has dots at x = 120 and 130 and at y = 290 down to 210. Point 1 is the origin and has no
    // guides, so k starts at 1.
    for (int x = 120; x < p.x; x += 10) EXPECT_EQ(s.pixel(x, p.y), 7) << "point " << k + 1 << ", x " << x;
    for (int y = 290; y > p.y; y -= 10) EXPECT_EQ(s.pixel(p.x, y), 7) << "point " << k + 1 << ", y " << y;
    EXPECT_EQ(s.pixel(115, p.y), 0) << "between the dots of point " << k + 1;
    EXPECT_EQ(s.pixel(p.x, 295), 0) << "between the dots of point " << k + 1;
  }
  // Guides stop at their point.
  EXPECT_EQ(s.pixel(520, 40), 0);
  // One dot step above point 7, where its vertical guide would go on if it overran; the check
  // before it does the same to the right of point 10.
  EXPECT_EQ(s.pixel(210, 90), 0);
}

TEST(UniversalCurveScreen, LabelsWarningAndKeyPrompt) {
  CurveScreen s("");
  EXPECT_FALSE(s.show());
  struct Case {
    int row, column;
    std::string text;
    int colour;
  };
  const Case cases[] = {
      {2, 11, "F", 7},
      {3, 11, "1.3", 7},
      {7, 11, "1.0", 7},
      {13, 11, "0.5", 7},
      {20, 11, "0", 7},
      {20, 20, "0.5", 7},
      {20, 26, "1.0", 7},
      {20, 32, "1.5", 7},
      {20, 38, "2.0", 7},
      {20, 44, "2.5", 7},
      {20, 50, "3.0", 7},
      {20, 56, "3.5", 7},
      {20, 62, "4.0", 7},
      {20, 70, "I", 7},
      {22, 12, "Внимание!", 12},
      {22, 22, "В программе использована универсальная кривая", 7},
      {23, 12, "           намагничивания двигателей типа Д.", 7},
      {26, 20, "╔", 7},
      {28, 61, "╝", 7},
      {27, 21, "         ", 7},
      {27, 30, "Нажмите любую клавишу!", 15},
  };
  for (const Case& c : cases) {
    // Counted in characters after decoding, because the byte length of the Russian texts would run
    // past their cells.
    const int length = static_cast<int>(fromUtf8(c.text).size());
    EXPECT_EQ(s.cells(c.row, c.column, length), c.text) << "row " << c.row << ", column " << c.column;
    // Only the last cell's colour is compared. The blank entry on row 27 covers columns 21 to 29
    // in colour 7, right up to the prompt in colour 15 at column 30.
    EXPECT_EQ(s.colour(c.row, c.column + length - 1), c.colour) << c.text;
  }
}

TEST(UniversalCurveScreen, AnyKeyEndsItAndIsTaken) {
  for (const char* script : {"Space", "x", "Enter", "Esc", "F4"}) {
    CurveScreen s(script);
    EXPECT_TRUE(s.show()) << script;
    Text left;
    // A second run on the same rig looks for a key the screen failed to take; left stays empty
    // when nothing remained.
    s.rig.run([&] { left = s.rig.platform.text.readKey(); });
    EXPECT_TRUE(left.empty()) << script;
  }
}

TEST(UniversalCurveScreen, F10AsksTheExitQuestionAndAnotherKeyEndsTheScreen) {
  // Esc answers the question, not the screen, so the screen goes on waiting and the script runs
  // out.
  CurveScreen s("F10 Esc");
  bindExitQuestion(s.program);
  EXPECT_FALSE(s.show()) << "declining the exit question is no key for the screen";
  EXPECT_NE(s.cells(9, 31, 20).find("Выйти из программы ?"), std::string::npos);
  EXPECT_TRUE(s.program.ui.redrawPending) << "the menu after the screen redraws itself";

  CurveScreen yes("F10 Enter");
  bindExitQuestion(yes.program);
  // False here too, but because the program exits from inside the screen and the callback does not
  // finish; the exit code is therefore checked as well.
  EXPECT_FALSE(yes.show());
  EXPECT_EQ(yes.rig.exitCode, 0);
}

}  // namespace
}  // namespace edrive
