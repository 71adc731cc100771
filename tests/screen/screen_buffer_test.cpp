// The screen buffer rasterises cells late and skips writes of what a cell holds;
// every pixel read must still see what writing each glyph at once would give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "screen/fonts.h"
#include "text/number_format.h"
#include "screen/screen_buffer.h"

namespace edrive {
namespace {

// The plain screen: every cell drawn into the pixels the moment it is written.
struct EagerScreen {
  ScreenMode mode;
  ScreenGeometry g;
  std::vector<std::uint8_t> pixels;

  explicit EagerScreen(ScreenMode m)
      : mode(m), g(geometryOf(m)), pixels(static_cast<std::size_t>(g.width * g.height), 0) {}

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * g.width + x)]; }
  void putCell(int row, int column, std::uint8_t character, std::uint8_t colour) {
    for (int y = 0; y < g.cellHeight; ++y) {
      const std::uint8_t bits = mode == ScreenMode::Vga256 ? font8x8[character][static_cast<std::size_t>(y)]
                                                           : font8x16[character][static_cast<std::size_t>(y)];
      for (int x = 0; x < 8; ++x)
        at((column - 1) * 8 + x, (row - 1) * g.cellHeight + y) = (bits & (0x80 >> x)) ? colour : 0;
    }
  }
  void scrollUp() {
    const auto band = static_cast<std::ptrdiff_t>(g.width * g.cellHeight);
    std::move(pixels.begin() + band, pixels.end(), pixels.begin());
    std::fill(pixels.end() - band, pixels.end(), std::uint8_t{0});
  }
};

// A run loop's kind of traffic, at random: a few cells written again and again with
// few characters (so that most writes repeat what is there), live numbers left
// unformatted over them, points drawn through them, whole-frame writes, scrolls,
// clears, and reads of every kind in between.
void compareUnderRandomTraffic(ScreenMode mode, unsigned seed) {
  ScreenBuffer screen;
  screen.setMode(mode);
  EagerScreen eager(mode);
  const ScreenGeometry g = geometryOf(mode);
  std::mt19937 random(seed);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::uint8_t characters[] = {' ', '0', '1', '8', '.', 'W', 0xDB};

  for (int op = 0; op < 20000; ++op) {
    const int kind = pick(100);
    const int row = 1 + pick(3), column = 1 + pick(4);  // a small corner, so that ops meet
    if (kind < 20) {
      // Values past 9 are left to the caller, who writes them at once.
      const double v = pick(2000) / 100.0 - 9.9;
      const auto colour = static_cast<std::uint8_t>(7 + pick(2) * 7);
      const std::string text = formatNumber("##.#", v);
      const bool late = screen.putNumberLater(row, column, "##.#", v, colour);
      EXPECT_EQ(late, std::fabs(v) < 9);
      for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        eager.putCell(row, column + static_cast<int>(i), c, colour);
        if (!late) screen.putCell(row, column + static_cast<int>(i), c, colour);
      }
    } else if (kind < 60) {
      const std::uint8_t c = characters[pick(7)];
      const auto colour = static_cast<std::uint8_t>(pick(3) * 7);
      screen.putCell(row, column, c, colour);
      eager.putCell(row, column, c, colour);
    } else if (kind < 85) {
      const int x = pick(7 * 8), y = pick(3 * g.cellHeight);
      const auto colour = static_cast<std::uint8_t>(1 + pick(15));
      screen.setPixel(x, y, colour);
      eager.at(x, y) = colour;
    } else if (kind < 88) {
      const auto colour = static_cast<std::uint8_t>(pick(16));
      const auto index = static_cast<std::size_t>(pick(g.width * 3 * g.cellHeight));
      screen.frame()[index] = colour;
      eager.pixels[index] = colour;
    } else if (kind < 90) {
      screen.scrollUp();
      eager.scrollUp();
    } else if (kind < 91) {
      screen.clear();
      std::fill(eager.pixels.begin(), eager.pixels.end(), std::uint8_t{0});
    } else if (kind < 96) {
      const int x = pick(7 * 8), y = pick(3 * g.cellHeight);
      ASSERT_EQ(screen.pixel(x, y), eager.at(x, y)) << "op " << op << " at " << x << "," << y;
    } else {
      ASSERT_EQ(screen.render().pixels, eager.pixels) << "op " << op;
    }
  }
  const ScreenBuffer& shown = screen;
  EXPECT_EQ(shown.frame(), eager.pixels);
}

TEST(ScreenBuffer, LateRasterSeesWhatAnEagerScreenShows) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    compareUnderRandomTraffic(ScreenMode::Graphics, seed);
    compareUnderRandomTraffic(ScreenMode::Vga256, seed);
  }
}

TEST(ScreenBuffer, RewritingWhatACellHoldsChangesNothingButRestoresDrawnOverPixels) {
  ScreenBuffer screen;
  screen.setMode(ScreenMode::Graphics);
  screen.putCell(1, 1, '8', 15);
  (void)screen.render();
  const auto before = screen.generation();
  screen.putCell(1, 1, '8', 15);
  EXPECT_EQ(screen.generation(), before) << "a write of the same cell is no change";

  // A point through the glyph, then the same text again: the glyph is whole again.
  screen.setPixel(0, 0, 4);
  EXPECT_EQ(screen.pixel(0, 0), 4);
  screen.putCell(1, 1, '8', 15);
  EXPECT_EQ(screen.pixel(0, 0), 0);
  EXPECT_GT(screen.generation(), before);
}

// A live number is formatted when its cells are read, in the text modes as well.
TEST(ScreenBuffer, LateNumbersAreInTheirCellsWhenRead) {
  for (const ScreenMode mode : {ScreenMode::Text80, ScreenMode::Graphics}) {
    ScreenBuffer screen;
    screen.setMode(mode);
    for (int k = 0; k < 1000; ++k) ASSERT_TRUE(screen.putNumberLater(2, 60, "#######.####", k * 0.001, 15));
    ASSERT_TRUE(screen.putNumberLater(3, 60, "#######.####", -12.5, 14));
    EXPECT_FALSE(screen.putNumberLater(4, 60, "#######.####", 1e7, 14)) << "too wide to be sure of its length";
    EXPECT_FALSE(screen.putNumberLater(4, 70, "#######.####", 1, 14)) << "past the row's end";
    const std::string expected =
        "\n" + std::string(59, ' ') + "      0.9990\n" + std::string(59, ' ') + "    -12.5000\n\n";
    EXPECT_EQ(screen.textDump().substr(0, expected.size()), expected);
    EXPECT_EQ(screen.cell(3, 63).colour, 14);
  }
}

// Each row in UTF-8, blank cells (0 or space) at its end left out; other
// glyphs, the no-break space of byte 255 among them, kept.
TEST(ScreenBuffer, TextDumpKeepsEveryGlyphButTheRowsTrailingBlanks) {
  ScreenBuffer screen;
  screen.setMode(ScreenMode::Text40);
  const std::uint8_t row1[] = {0x8F, 0xE0, ' ', 0x01, 0, 'x', ' ', 0};
  for (int c = 0; c < 8; ++c) screen.putCell(1, 1 + c, row1[c], 7);
  screen.putCell(2, 40, 0xFF, 7);
  screen.putCell(3, 40, 0xDB, 7);
  screen.putCell(4, 3, 0x7F, 7);
  const std::string expected = "Пр \u263A x\n" + std::string(39, ' ') + "\u00A0\n" + std::string(39, ' ') +
                               "\u2588\n  \u2302\n" + std::string(21, '\n');
  EXPECT_EQ(screen.textDump(), expected);
}

TEST(ScreenBuffer, TextModesRenderTheirCells) {
  for (const ScreenMode mode : {ScreenMode::Text40, ScreenMode::Text80}) {
    ScreenBuffer screen;
    screen.setMode(mode);
    for (int c = 1; c <= screen.geometry().columns; ++c)
      screen.putCell(1 + c % 25, c, static_cast<std::uint8_t>(c * 7), static_cast<std::uint8_t>(c % 16));
    const IndexedImage image = screen.render();
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * image.width + x)], screen.pixel(x, y))
            << static_cast<int>(mode) << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace edrive
