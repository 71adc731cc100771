/*
 * Checks the stored fire palette twice: all 256 entries against ramp formulas, then hand-computed
 * levels at the ramp edges. The second check does not use the formulas, so a mistake made in both
 * table and formulas still shows. Each entry is three consecutive values, red, green and blue,
 * starting at 3 * index.
 */
#include <gtest/gtest.h>

#include "intro/fire_palette.h"

namespace edrive {
namespace {

struct Level {
  int r, g, b;
};

// The palette's ramps as formulas, to hold the stored table against.
Level rampLevel(int i) {
  if (i < 8) return {0, 0, 2 * i};
  if (i < 16) return {2 * (i - 8), 0, 16 - 2 * (i - 8)};
  if (i < 32) return {(16 * 16 + 47 * (i - 16)) / 16, 0, 0};
  if (i < 56) return {63, 63 * (i - 32) / 24, 0};
  if (i < 80) return {63, 63, 63 * (i - 56) / 24};
  return {63, 63, 63};
}

TEST(FirePalette, StoredTableFollowsTheRamps) {
  for (int i = 0; i < 256; ++i) {
    const Level want = rampLevel(i);
    const auto k = static_cast<std::size_t>(3 * i);
    EXPECT_EQ(firePalette[k], want.r) << "red of " << i;
    EXPECT_EQ(firePalette[k + 1], want.g) << "green of " << i;
    EXPECT_EQ(firePalette[k + 2], want.b) << "blue of " << i;
  }
}

TEST(FirePalette, EdgesOfTheRamps) {
  struct Case {
    int index;
    Level level;
  };
  const Case cases[] = {{0, {0, 0, 0}},     {7, {0, 0, 14}},   {8, {0, 0, 16}},   {15, {14, 0, 2}},
                        {16, {16, 0, 0}},   {20, {27, 0, 0}},  {31, {60, 0, 0}},  {32, {63, 0, 0}},
                        {55, {63, 60, 0}},  {56, {63, 63, 0}}, {79, {63, 63, 60}}, {80, {63, 63, 63}},
                        {255, {63, 63, 63}}};
  for (const Case& c : cases) {
    const auto k = static_cast<std::size_t>(3 * c.index);
    EXPECT_EQ(firePalette[k], c.level.r) << "index " << c.index;
    EXPECT_EQ(firePalette[k + 1], c.level.g) << "index " << c.index;
    EXPECT_EQ(firePalette[k + 2], c.level.b) << "index " << c.index;
  }
  for (std::uint8_t v : firePalette) ASSERT_LE(v, 63) << "a colour register takes 6 bits";
}

}  // namespace
}  // namespace edrive
