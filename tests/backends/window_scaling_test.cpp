#include <gtest/gtest.h>

#include <ostream>

#include "backends/window/window_scaling.h"

namespace edrive {

// Readable failures; internal, so that no other test's printer is in the way.
static void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << "x" << r.height << "}";
}

namespace {

TEST(WindowScaling, PlacesTheImageCentredAtTheLargestWholeScale) {
  struct Case {
    int imageWidth, imageHeight, outputWidth, outputHeight;
    PixelRect expected;
  };
  const Case cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},
      {640, 480, 1280, 960, {0, 0, 1280, 960}},
      {640, 480, 1279, 959, {319, 239, 640, 480}},  // just short of 2: stays at 1
      {640, 400, 1280, 960, {0, 80, 1280, 800}},     // text modes: borders above and below
      {320, 200, 1280, 960, {0, 80, 1280, 800}},     // the intro at 4
      {640, 480, 1920, 1080, {320, 60, 1280, 960}},  // wide screen: borders at the sides
      {640, 480, 2560, 1440, {320, 0, 1920, 1440}},
      {640, 480, 3840, 2160, {640, 120, 2560, 1920}},  // HiDPI: 4 device pixels a pixel
      {640, 480, 1000, 700, {180, 110, 640, 480}},
      // Smaller than the image: shrunk to fit, the aspect kept.
      {640, 480, 320, 480, {0, 120, 320, 240}},
      {640, 480, 640, 240, {160, 0, 320, 240}},
      {640, 400, 500, 300, {10, 0, 480, 300}},
      // Nothing to show or nowhere to show it.
      {640, 480, 0, 0, {}},
      {0, 0, 640, 480, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(placeImage(c.imageWidth, c.imageHeight, c.outputWidth, c.outputHeight), c.expected)
        << c.imageWidth << "x" << c.imageHeight << " in " << c.outputWidth << "x" << c.outputHeight;
}

TEST(WindowScaling, WindowScaleFitsTheDesktopWithRoomForATitleBar) {
  struct Case {
    int requested, usableWidth, usableHeight, expected;
  };
  const Case cases[] = {
      {0, 1920, 1050, 2},  // a full-HD desktop with a panel
      {0, 1280, 1024, 2},
      {0, 1280, 1000, 1},  // 960 and a title bar do not fit
      {0, 1366, 740, 1},
      {0, 3840, 2100, 4},
      {0, 2560, 1400, 2},
      {0, 800, 500, 1},    // too small even for 1: still 1
      {0, 0, 0, 1},        // the desktop's size unknown
      {3, 0, 0, 3},        // unknown: --scale is taken as it is
      {2, 1280, 1024, 2},  // --scale that fits wins
      {1, 3840, 2100, 1},
      {3, 1280, 1024, 2},  // too large: the largest that fits
      {16, 1920, 1050, 2},
      {5, 800, 500, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowScale(c.requested, c.usableWidth, c.usableHeight), c.expected)
        << "asked " << c.requested << " on " << c.usableWidth << "x" << c.usableHeight;
}

TEST(WindowScaling, AReducedScaleIsNamedWithTheOneUsed) {
  EXPECT_EQ(scaleWarning(3, 2), "--scale 3 does not fit the display; using 2");
  EXPECT_EQ(scaleWarning(2, 2), "");
  EXPECT_EQ(scaleWarning(0, 2), "");  // no --scale: the default is never a reduction
}

}  // namespace
}  // namespace edrive
