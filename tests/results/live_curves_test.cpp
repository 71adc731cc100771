/*
 * Checks the pixels that plotLivePoints and redrawStoredCurves leave on a headless screen. Each
 * test prepares the screen with graphicsScreen, draws, then reads back single pixels, cells or the
 * whole rendered image. Both functions share one geometry: x starts at 80, zero lies at y = 232
 * and larger values go up. In colour, 10 is the current, 11 is M and 12 is the speed W2.
 */
#include "results/live_curves.h"

#include <gtest/gtest.h>

#include "results/screen_cells.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::graphicsScreen;

TEST(PlotLivePoints, OnePixelPerCurveAtTheTimeOfTheStep) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  const double Kt = 500.0 / 20.0;
  ModelReadings now;
  now.t = 0.002;  // the first step of the example set: x = 80 + h·Kt = 80.05
  now.I = 1.5;    // y = 232 - 1.5·48 = 160
  now.M = -0.5;   // y = 256
  now.W2 = 0.25;  // y = 232 - 42 = 190
  plotLivePoints(rig.platform, GraphScales{}, Kt, now);
  EXPECT_EQ(rig.screen.pixel(80, 160), 10);
  EXPECT_EQ(rig.screen.pixel(80, 256), 11);
  EXPECT_EQ(rig.screen.pixel(80, 190), 12);
  // One step moves x by only 0.05; the next column must stay dark, as a call sets dots and no
  // lines.
  EXPECT_EQ(rig.screen.pixel(81, 160), 0);
  EXPECT_EQ(rig.platform.text.colour(), 15);
}

TEST(PlotLivePoints, AlwaysInColourAndOverlapsGoToTheSpeed) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  ModelReadings now;
  now.t = 10.0;  // x = 80 + 250
  // The true flag turns the stored curves black and white, but live points keep their colours: 12
  // here, not 15.
  plotLivePoints(rig.platform, GraphScales{4, 1, true}, 25.0, now);
  EXPECT_EQ(rig.screen.pixel(330, 232), 12);  // all three at zero: the speed is drawn last
}

TEST(PlotLivePoints, ValuesOffTheScreenAreNotDrawn) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  ModelReadings now;
  now.t = 4.0;
  // A double this large fits no int, so the range must be tested before the conversion to a pixel
  // row; the count of lit pixels below shows that neither value was clamped to an edge.
  now.I = 1.0e200;
  now.M = -1.0e200;
  now.W2 = 1.3;  // y = 232 - 218.4 = 13.6: above the graph area, still on the screen
  plotLivePoints(rig.platform, GraphScales{}, 25.0, now);
  EXPECT_EQ(rig.screen.pixel(180, 14), 12);
  std::size_t lit = 0;
  for (auto p : rig.screen.render().pixels) lit += p != 0;
  EXPECT_EQ(lit, 1u);
}

StoredSamples ramp(int n) {
  StoredSamples t(535);
  for (int j = 1; j <= n; ++j) t.write(j, ResultPoint{0.01 * j, 0.02 * j, 0.03 * j});
  return t;
}

TEST(RedrawStoredCurves, TwoColumnsMakeOneSegmentPerCurve) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  StoredSamples t(535);
  t.write(1, ResultPoint{1.0, 2.0, -1.0});  // W2 y=64, M y=136, I y=280
  t.write(2, ResultPoint{1.0, 2.0, -1.0});
  redrawStoredCurves(rig.platform, GraphScales{}, t, 2);
  for (int x : {81, 82}) {
    EXPECT_EQ(rig.screen.pixel(x, 64), 12) << x;
    EXPECT_EQ(rig.screen.pixel(x, 136), 11) << x;
    EXPECT_EQ(rig.screen.pixel(x, 280), 10) << x;
  }
  EXPECT_EQ(rig.screen.pixel(83, 64), 0);
  EXPECT_EQ(rig.screen.pixel(80, 64), 0);
}

TEST(RedrawStoredCurves, LinesJoinTheColumnsAndStopAfterColumn530) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  StoredSamples t(550);
  // Columns 299 and 300 fall on neighbouring pixels, x = 379 and 380, so the steep line may put a
  // row in either one.
  for (int j = 1; j <= 530; ++j) t.write(j, ResultPoint{0.0, 0.0, j < 300 ? 0.0 : 1.0});
  redrawStoredCurves(rig.platform, GraphScales{}, t, 535);  // N past the written part
  // The current jumps from 0 to 1 between columns 299 and 300: a vertical line at x = 380.
  for (int y = 184; y <= 224; y += 8)
    EXPECT_TRUE(rig.screen.pixel(379, y) == 10 || rig.screen.pixel(380, y) == 10) << y;
  EXPECT_EQ(rig.screen.pixel(610, 184), 10);
  EXPECT_EQ(rig.screen.pixel(611, 184), 0);
  EXPECT_EQ(rig.screen.pixel(611, 232), 0);
}

TEST(RedrawStoredCurves, UsesTheFittedScales) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  StoredSamples t(535);
  t.write(1, ResultPoint{2.0, 1.0, 1.0});
  t.write(2, ResultPoint{2.0, 1.0, 1.0});
  // Scale 1 gives the current 192 rows per unit (232 - 192 = 40), scale 2 gives the speed 84 (232
  // - 2·84 = 64).
  redrawStoredCurves(rig.platform, GraphScales{1, 2, false}, t, 2);
  EXPECT_EQ(rig.screen.pixel(81, 64), 12);  // speed 2 on scale 2: the upper mark
  EXPECT_EQ(rig.screen.pixel(81, 40), 10);  // current 1 on scale 1: the top line
}

TEST(RedrawStoredCurves, BlackAndWhiteCurvesAndNames) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  StoredSamples t = ramp(100);
  redrawStoredCurves(rig.platform, GraphScales{4, 1, true}, t, 100);
  EXPECT_EQ(cellsAt(rig, 2, 2, 3), "M,I");
  EXPECT_EQ(cellsAt(rig, 2, 9, 1), "W");
  for (int c : {2, 3, 4, 9}) EXPECT_EQ(rig.screen.cell(2, c).colour, 15) << c;
  for (auto p : rig.screen.render().pixels) ASSERT_TRUE(p == 0 || p == 15);
  EXPECT_EQ(rig.screen.pixel(180, 88), 15);  // current 3.0 of column 100
}

TEST(RedrawStoredCurves, ColourNamesAreLeftToTheFrame) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  StoredSamples t = ramp(10);
  redrawStoredCurves(rig.platform, GraphScales{}, t, 10);
  EXPECT_EQ(cellsAt(rig, 2, 1, 10), std::string(10, ' '));
  EXPECT_EQ(rig.screen.pixel(90, 215), 12);  // 232 - 0.1·168 = 215.2
  EXPECT_EQ(rig.screen.pixel(90, 222), 11);  // 232 - 0.2·48 = 222.4
  // Rows are rounded to the nearest: 217.6 gives 218, where cutting off the fraction would give
  // 217.
  EXPECT_EQ(rig.screen.pixel(90, 218), 10);  // 232 - 0.3·48 = 217.6
}

}  // namespace
}  // namespace edrive
