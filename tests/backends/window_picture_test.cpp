/*
 * Checks the two functions that bring a picture of palette indices to the window at some scale.
 * placedArea tells which window pixels a part of the picture covers, and drawPlacedArea paints
 * that part into a 32-bit buffer. Both take the place, the window rectangle filled by the whole
 * picture, and they must agree on every border. The last test joins them: redrawing only the
 * changed areas has to give the same window as drawing everything.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <vector>

#include "backends/window/window_picture.h"

namespace edrive {

// Internal linkage keeps this printer apart from those that other tests define for the same type.
static void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << "x" << r.height << "}";
}

namespace {

// Marks window pixels that were never drawn. No entry of colours() equals it, since their top byte
// is 0xFF.
constexpr std::uint32_t untouched = 0xDEADBEEF;

std::array<std::uint32_t, 256> colours() {
  std::array<std::uint32_t, 256> c{};
  // Index 1 gives 0xFF010203 and index 2 gives 0xFF020406. Each index has a colour of its own, so
  // a pixel taken from the wrong index shows.
  for (std::uint32_t i = 0; i < 256; ++i) c[i] = 0xFF000000u | (i * 0x010203u);
  return c;
}

struct Target {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Target(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), untouched) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // The distance between rows is in bytes, four a pixel: 40 for a target 10 pixels wide.
  int pitch() const { return width * 4; }
};

std::vector<std::uint8_t> numbered(int width, int height) {
  std::vector<std::uint8_t> p(static_cast<std::size_t>(width * height));
  // Neighbours in a row differ by 7 or 8, and i / 13 makes the pattern less regular, so a shifted
  // column or row is noticed.
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
  return p;
}

TEST(WindowPicture, PlacedAreaIsWherePictureAreaLands) {
  struct Case {
    PixelRect area;
    int width, height;
    PixelRect place, expected;
  };
  // At scale 2 with the place at 10,20, picture pixel 1,2 lands at 10 + 1 * 2 = 12 and 20 + 2 * 2
  // = 24. Shrunk from 4 to 2, the window shows only picture columns 0 and 2, so an area holding
  // just pixel 1,1 lands nowhere.
  const Case cases[] = {
      {{0, 0, 4, 3}, 4, 3, {0, 0, 4, 3}, {0, 0, 4, 3}},           // scale 1
      {{1, 2, 3, 1}, 4, 3, {10, 20, 8, 6}, {12, 24, 6, 2}},       // scale 2, placed
      {{16, 32, 16, 16}, 640, 400, {0, 80, 1280, 800}, {32, 144, 32, 32}},
      {{304, 192, 16, 8}, 320, 200, {0, 80, 1280, 800}, {1216, 848, 64, 32}},  // the intro at 4
      {{0, 0, 2, 2}, 4, 4, {0, 0, 2, 2}, {0, 0, 1, 1}},           // shrunk to half
      {{1, 1, 1, 1}, 4, 4, {0, 0, 2, 2}, {}},                     // a pixel left out when shrunk
      {{0, 0, 0, 5}, 4, 4, {0, 0, 8, 8}, {}},                     // nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(placedArea(c.area, c.width, c.height, c.place), c.expected);
}

TEST(WindowPicture, EveryWindowPixelHasTheColourOfItsNearestPicturePixel) {
  struct Case {
    int width, height;
    PixelRect place;
    int targetWidth, targetHeight;
  };
  const Case cases[] = {
      {4, 3, {1, 1, 8, 6}, 10, 8},        // scale 2 with borders
      {5, 3, {0, 2, 15, 9}, 15, 13},      // scale 3
      {40, 25, {0, 0, 40, 25}, 40, 25},   // scale 1
      {8, 6, {1, 0, 4, 3}, 6, 3},         // shrunk
      {6, 4, {0, 0, 4, 3}, 4, 3},         // shrunk by no whole factor
  };
  const auto c = colours();
  for (const Case& k : cases) {
    const std::vector<std::uint8_t> picture = numbered(k.width, k.height);
    Target t(k.targetWidth, k.targetHeight);
    drawPlacedArea(picture.data(), k.width, k.height, c, {0, 0, k.width, k.height}, k.place, t.pixels.data(),
                   t.pitch());
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const bool inside =
            x >= k.place.x && x < k.place.x + k.place.width && y >= k.place.y && y < k.place.y + k.place.height;
        std::uint32_t expected = untouched;
        if (inside) {
          // Multiplying before the division keeps uneven scales exact: 6 columns shrunk to 4 show
          // columns 0, 1, 3 and 4.
          const int px = (x - k.place.x) * k.width / k.place.width;
          const int py = (y - k.place.y) * k.height / k.place.height;
          expected = c[picture[static_cast<std::size_t>(py * k.width + px)]];
        }
        ASSERT_EQ(t.at(x, y), expected) << k.width << "x" << k.height << " at " << x << "," << y;
      }
  }
}

TEST(WindowPicture, DrawingTheChangedAreasOverTheOldPictureGivesTheNewOne) {
  const int width = 40, height = 25;
  const PixelRect place{3, 5, 80, 50};
  const auto c = colours();
  std::vector<std::uint8_t> old = numbered(width, height);
  std::vector<std::uint8_t> now = old;
  const PixelRect areas[] = {{0, 0, 40, 1}, {0, 1, 1, 23}, {39, 1, 1, 23}, {10, 10, 7, 3}};
  // The areas do not overlap, so each of their pixels is flipped once; a second ^= 0x55 would
  // restore the old value.
  for (const PixelRect& a : areas)
    for (int y = a.y; y < a.y + a.height; ++y)
      for (int x = a.x; x < a.x + a.width; ++x) now[static_cast<std::size_t>(y * width + x)] ^= 0x55;

  // whole is the reference, drawn in one go from the new picture. parts starts with the old
  // picture and gets only the changed areas.
  Target whole(90, 60), parts(90, 60);
  drawPlacedArea(now.data(), width, height, c, {0, 0, width, height}, place, whole.pixels.data(), whole.pitch());
  drawPlacedArea(old.data(), width, height, c, {0, 0, width, height}, place, parts.pixels.data(), parts.pitch());
  for (const PixelRect& a : areas) {
    const PixelRect to = placedArea(a, width, height, place);
    drawPlacedArea(now.data(), width, height, c, a, place, parts.pixels.data(), parts.pitch());
    // Nothing outside the area's window pixels is drawn.
    Target alone(90, 60);
    drawPlacedArea(now.data(), width, height, c, a, place, alone.pixels.data(), alone.pitch());
    for (int y = 0; y < alone.height; ++y)
      for (int x = 0; x < alone.width; ++x) {
        const bool inside = x >= to.x && x < to.x + to.width && y >= to.y && y < to.y + to.height;
        // The comparison works both ways: each pixel inside the rectangle from placedArea must be
        // drawn, and none outside it.
        ASSERT_EQ(alone.at(x, y) != untouched, inside) << x << "," << y;
      }
  }
  EXPECT_EQ(parts.pixels, whole.pixels);
}

}  // namespace
}  // namespace edrive
