/*
 * Writes through the text layer of a headless rig and checks the outcome as pixels of the screen
 * or as rows read back in UTF-8. The input tests give the rig a key script and call the prompt
 * inside its run, which reports whether the call finished on those keys. The screenshot tests need
 * no rig: they draw into a screen buffer and check its rendered image, once by way of a PNG file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_rig.h"
#include "screen/png_file.h"
#include "backends/program_runner.h"

namespace edrive {
namespace {

TEST(TextScreen, WrittenCharacterPaintsItsWholeCellOverTheGraph) {
  HeadlessRig rig("");
  auto& p = rig.platform;
  p.text.setMode(ScreenMode::Graphics);
  // Cells are 8 by 16 pixels in this mode, so row 2 covers y 16 to 31 and column 3 covers x 16 to
  // 23. The blank must paint its background too, or the red would show through.
  for (int y = 16; y < 32; ++y) p.graph.drawLine(0, y, 639, y, 4);  // fill row 2 red
  p.text.setColour(14);
  p.text.moveTo(2, 3);
  p.text.write(" "_cp);
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 24; ++x) ASSERT_EQ(rig.screen.pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(rig.screen.pixel(8, 20), 4);  // the neighbour cell keeps the graph
  p.text.moveTo(2, 4);
  p.text.write("█"_cp);
  EXPECT_EQ(rig.screen.pixel(24, 20), 14);
}

TEST(TextScreen, WriteLineOnTheLastRowScrollsAndWriteDoesNot) {
  HeadlessRig rig("");
  auto& text = rig.platform.text;
  text.setMode(ScreenMode::Graphics);
  text.moveTo(1, 1);
  text.write("top"_cp);
  text.moveTo(30, 1);
  text.write(Text(80, 'x'));  // fills the bottom row to its last cell: no scroll
  EXPECT_EQ(rig.row(1).substr(0, 3), "top");
  text.moveTo(30, 1);
  // The line end moves the cursor past row 30, so the screen shifts up one row: the text lands on
  // row 29 and row 30 is blanked.
  text.writeLine("last"_cp);
  EXPECT_EQ(rig.row(29).substr(0, 4), "last");
  EXPECT_EQ(rig.row(30), std::string(80, ' '));
  EXPECT_EQ(text.row(), 30);
  EXPECT_EQ(text.column(), 1);
}

TEST(TextScreen, WriteWrapsPastTheLastColumn) {
  HeadlessRig rig("");
  auto& text = rig.platform.text;
  text.setMode(ScreenMode::Text40);
  text.moveTo(3, 39);
  text.write("abc"_cp);
  EXPECT_EQ(rig.row(3).substr(38), "ab");
  EXPECT_EQ(rig.row(4).substr(0, 1), "c");
}

TEST(TextScreen, WriteIntegerAndNumbers) {
  HeadlessRig rig("");
  auto& text = rig.platform.text;
  text.setMode(ScreenMode::Graphics);
  text.moveTo(10, 20);
  text.write(" ОШИБКА "_cp);
  text.writeInteger(6);
  // The slice skips 19 blanks, then takes 14 bytes of the word with its blanks and 3 of the
  // number, whose leading blank stands where a minus would.
  EXPECT_EQ(rig.row(10).substr(19, 17), " ОШИБКА  6 ");  // Cyrillic: 2 bytes a letter
  EXPECT_EQ(text.row(), 11);
  text.moveTo(12, 1);
  text.writeInteger(-32768);
  EXPECT_EQ(rig.row(12).substr(0, 7), "-32768 ");
  text.moveTo(13, 1);
  text.writeNumber("t    = ####.#####", 2.5, false);
  EXPECT_EQ(rig.row(13).substr(0, 17), "t    =    2.50000");
  EXPECT_EQ(text.row(), 13);
}

TEST(TextScreen, InputNumberRedoesFromStartOnText) {
  // The letters make the first line no number, so the prompt is shown again; in the second try
  // Backspace removes the 2 and leaves 15.
  HeadlessRig rig("abc Enter 1 2 Backspace 5 Enter");
  auto& text = rig.platform.text;
  text.setMode(ScreenMode::Graphics);
  double value = -1;
  ASSERT_TRUE(rig.run([&] { value = text.inputNumber("<1> "_cp); }));
  EXPECT_EQ(value, 15.0);
  EXPECT_EQ(rig.row(1).substr(0, 9), "<1> ? abc");
  EXPECT_EQ(rig.row(2).substr(0, 16), "?Redo from start");
  EXPECT_EQ(rig.row(3).substr(0, 9), "<1> ? 15 ");
  EXPECT_EQ(text.row(), 4);
}

TEST(TextScreen, InputNumberGivesZeroForAnEmptyLine) {
  HeadlessRig rig("Enter");
  double value = -1;
  ASSERT_TRUE(rig.run([&] { value = rig.platform.text.inputNumber("? "_cp); }));
  EXPECT_EQ(value, 0.0);
}

TEST(CommandTail, CapitalisesLettersAndDropsLeadingBlanks) {
  struct Case {
    const char* typed;
    const char* tail;
  };
  const Case cases[] = {{"c:\\", "C:\\"}, {"  c:\\work\\ ", "C:\\WORK\\ "}, {"", ""}, {"дом", "дом"}};
  for (const auto& c : cases) EXPECT_EQ(toUtf8(makeCommandTail(c.typed)), c.tail) << c.typed;
}

TEST(Screenshot, PngOfAKnownPatternReadsBack) {
  ScreenBuffer screen;
  screen.setMode(ScreenMode::Graphics);
  // A diagonal that wraps at the bottom: x = 500 lands on row 20 in colour 4.
  for (int x = 0; x < 640; ++x) screen.setPixel(x, x % 480, static_cast<std::uint8_t>(x % 16));
  auto path = std::filesystem::temp_directory_path() / ("edrive-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(writePng(path, screen.render()));
  int w = 0, h = 0;
  std::vector<Rgb> rgb;
  ASSERT_TRUE(readPngRgb(path, w, h, rgb));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  const Palette pc = standardPalette();
  for (int x = 0; x < 640; ++x) ASSERT_EQ(rgb[static_cast<std::size_t>((x % 480) * 640 + x)], pc[static_cast<std::size_t>(x % 16)]) << x;
  // Row 0 holds only x = 0 and x = 480 of the diagonal, so this pixel is untouched background.
  EXPECT_EQ(rgb[1], pc[0]);
  std::filesystem::remove(path);
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", screen.render()));
}

TEST(Screenshot, TextModesAreRasterisedFromTheirCells) {
  ScreenBuffer screen;
  screen.setMode(ScreenMode::Text40);
  screen.putCell(1, 1, 0xDB, 15);  // full block
  IndexedImage image = screen.render();
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 400);
  EXPECT_EQ(image.pixels[0], 15);
  EXPECT_EQ(image.pixels[15], 15);  // doubled in width
  EXPECT_EQ(image.pixels[16], 0);
}

}  // namespace
}  // namespace edrive
