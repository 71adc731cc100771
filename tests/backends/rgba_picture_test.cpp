// The RGBA copy of the picture must equal a full conversion after every update,
// and the rectangle it reports must hold every pixel that changed.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "backends/window/rgba_picture.h"

namespace edrive {
namespace {

std::uint32_t expectedRgba(const Palette& p, std::uint8_t index) {
  const Rgb c = p[index];
  return 0xFF000000u | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
}

TEST(RgbaPicture, EqualsAFullConversionAndReportsWhereItChanged) {
  constexpr int width = 61, height = 37;  // not a whole number of compared groups
  Palette palette = standardPalette();
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(width * height), 0);
  std::mt19937 random(7);
  RgbaPicture rgba;
  ASSERT_EQ(rgba.update(picture.data(), width, height, palette), (PixelRect{0, 0, width, height}));
  EXPECT_EQ(rgba.update(picture.data(), width, height, palette), PixelRect{}) << "nothing changed";

  for (int round = 0; round < 200; ++round) {
    const std::vector<std::uint8_t> before = picture;
    const int changes = round % 5 == 0 ? 0 : 1 + static_cast<int>(random() % 20);
    for (int k = 0; k < changes; ++k) picture[random() % picture.size()] = static_cast<std::uint8_t>(random() % 16);
    if (round == 100) palette[3] = Rgb{1, 2, 3};  // B/W or another palette: all pixels anew
    const PixelRect r = rgba.update(picture.data(), width, height, palette);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto i = static_cast<std::size_t>(y * width + x);
        ASSERT_EQ(rgba.pixels()[i], expectedRgba(palette, picture[i])) << "round " << round << " at " << x << "," << y;
        if (picture[i] != before[i] || round == 100) {
          ASSERT_TRUE(x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)
              << "round " << round << ": " << x << "," << y << " changed outside the rectangle";
        }
      }
    }
    if (picture == before && round != 100) {
      EXPECT_EQ(r, PixelRect{}) << "round " << round;
    }
  }
  std::vector<std::uint8_t> larger(static_cast<std::size_t>(80 * 25), 5);
  EXPECT_EQ(rgba.update(larger.data(), 80, 25, palette), (PixelRect{0, 0, 80, 25})) << "a new size";
}

}  // namespace
}  // namespace edrive
