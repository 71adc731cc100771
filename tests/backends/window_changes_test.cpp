/*
 * Checks how findChangedAreas turns the difference between two pictures of equal size into
 * rectangles made of whole tiles. A table pins the exact rectangles, and their order, for chosen
 * changes. A random test then checks the rules that must hold for any change: areas stay in the
 * picture, start on tile borders, never overlap, cover each changed pixel and contain no unchanged
 * tile. Both tests go through changes(), which passes in a vector that is not empty.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

#include "backends/window/window_changes.h"

namespace edrive {

// It stands in edrive and not in the unnamed namespace below, where the argument-dependent lookup
// that gtest relies on would not find it.
static void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << "x" << r.height << "}";
}

namespace {

struct Picture {
  int width, height;
  std::vector<std::uint8_t> pixels;
  // The pixels start as zeros, so two new pictures of the same size are equal until a test writes
  // to one.
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}
  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

std::vector<PixelRect> changes(const Picture& before, const Picture& now) {
  std::vector<PixelRect> areas{{1, 2, 3, 4}};  // what was there before is replaced
  findChangedAreas(before.pixels.data(), now.pixels.data(), now.width, now.height, areas);
  return areas;
}

TEST(WindowChanges, ChangedTilesBecomeFewRectangles) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::pair<int, int>> changedPixels;
    std::vector<PixelRect> expected;
  };
  // Rows 3 and 390 fall in the tile rows starting at 0 and 384. The sides run from 16 to 383 only,
  // so they touch just the tile rows between, 368 pixels high, in the tile columns at 0 and 624.
  std::vector<std::pair<int, int>> border;  // a frame around the picture: four strips
  for (int x = 0; x < 640; ++x) border.push_back({x, 3}), border.push_back({x, 390});
  for (int y = 16; y < 384; ++y) border.push_back({2, y}), border.push_back({637, y});
  const Case cases[] = {
      {"nothing", 640, 480, {}, {}},
      {"one pixel: its tile", 640, 480, {{17, 33}}, {{16, 32, 16, 16}}},
      {"the last pixel of a picture cut by the tiles", 320, 200, {{319, 199}}, {{304, 192, 16, 8}}},
      {"neighbouring tiles of a row: one run", 640, 480, {{0, 0}, {20, 5}, {47, 15}}, {{0, 0, 48, 16}}},
      {"a gap between: two runs", 640, 480, {{0, 0}, {40, 0}}, {{0, 0, 16, 16}, {32, 0, 16, 16}}},
      {"the same columns below: one area", 640, 480, {{5, 5}, {6, 20}, {7, 40}}, {{0, 0, 16, 48}}},
      {"other columns below: an area of their own", 640, 480, {{5, 5}, {5, 20}, {20, 20}},
       {{0, 0, 16, 16}, {0, 16, 32, 16}}},
      {"a gap in the rows: two areas", 640, 480, {{5, 5}, {5, 40}}, {{0, 0, 16, 16}, {0, 32, 16, 16}}},
      {"two columns going down side by side", 640, 480, {{1, 1}, {600, 1}, {1, 17}, {600, 17}},
       {{0, 0, 16, 32}, {592, 0, 16, 32}}},
      {"a frame", 640, 400, border,
       {{0, 0, 640, 16}, {0, 16, 16, 368}, {624, 16, 16, 368}, {0, 384, 640, 16}}},
  };
  // The vectors are compared element by element, so the order counts too: areas that start higher
  // come first, and from left to right where they start in the same row.
  for (const Case& c : cases) {
    Picture before(c.width, c.height);
    Picture now(c.width, c.height);
    for (auto [x, y] : c.changedPixels) now.at(x, y) = 7;
    EXPECT_EQ(changes(before, now), c.expected) << c.what;
  }
}

TEST(WindowChanges, AreasCoverEveryChangeOnceAndNoTileWithoutOne) {
  std::mt19937 random(13);
  for (int trial = 0; trial < 200; ++trial) {
    // Sizes run from 16 to 85, so the last tiles of a row or column are often cut by the picture's
    // edge.
    const int width = 16 + static_cast<int>(random() % 70);
    const int height = 16 + static_cast<int>(random() % 70);
    Picture before(width, height);
    for (auto& p : before.pixels) p = static_cast<std::uint8_t>(random() % 3);
    Picture now = before;
    const int count = static_cast<int>(random() % 12);
    // The same pixel may be picked twice, and the second ^= 1 undoes the first. The checks below
    // therefore compare the pictures and do not rely on count.
    for (int k = 0; k < count; ++k)
      now.at(static_cast<int>(random() % static_cast<unsigned>(width)),
             static_cast<int>(random() % static_cast<unsigned>(height))) ^= 1;
    const std::vector<PixelRect> areas = changes(before, now);

    std::vector<int> covered(static_cast<std::size_t>(width * height));
    for (const PixelRect& a : areas) {
      ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 && a.x + a.width <= width &&
                  a.y + a.height <= height) << "trial " << trial;
      ASSERT_TRUE(a.x % changeTileSize == 0 && a.y % changeTileSize == 0) << "trial " << trial;
      for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x) ++covered[static_cast<std::size_t>(y * width + x)];
      // Every tile of an area holds a change.
      for (int ty = a.y; ty < a.y + a.height; ty += changeTileSize)
        for (int tx = a.x; tx < a.x + a.width; tx += changeTileSize) {
          bool changed = false;
          for (int y = ty; y < std::min(ty + changeTileSize, height); ++y)
            for (int x = tx; x < std::min(tx + changeTileSize, width); ++x) changed |= before.at(x, y) != now.at(x, y);
          EXPECT_TRUE(changed) << "trial " << trial << ": tile " << tx << "," << ty;
        }
    }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // An unchanged pixel may be covered once, as part of a changed tile, but two areas must
        // not share a pixel.
        const int times = covered[static_cast<std::size_t>(y * width + x)];
        EXPECT_LE(times, 1) << "trial " << trial << ": " << x << "," << y;
        if (before.at(x, y) != now.at(x, y)) {
          EXPECT_EQ(times, 1) << "trial " << trial << ": " << x << "," << y;
        }
      }
  }
}

}  // namespace
}  // namespace edrive
