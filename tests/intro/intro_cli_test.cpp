#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "e2e/run_program.h"
#include "intro/fire_palette.h"
#include "screen/png_file.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

const std::string intro = EDRIVE_INTRO_EXE;

// A tuple has the ordering that std::set needs.
std::tuple<int, int, int> key(Rgb c) { return {c.r, c.g, c.b}; }

// The table holds levels of 0 to 63, the PNG holds 0 to 255, so each level is widened before
// comparing.
Rgb colourOf(std::size_t index) {
  return {level6to8(firePalette[3 * index]), level6to8(firePalette[3 * index + 1]),
          level6to8(firePalette[3 * index + 2])};
}

TEST(IntroCommandLine, HelpListsOnlyTheOptionsIntroHas) {
  RunResult help = runCommand(shellQuote(intro) + " --help");
  ASSERT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--keys", "--screenshot", "--text-dump", "--shots", "--scale",
                             "--fullscreen", "-h, --help", "-V, --version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  for (const char* option : {"--printer", "--drive", "--clock", "--trace", "data-directory", ".PRN"})
    EXPECT_EQ(help.out.find(option), std::string::npos) << option;
}

TEST(IntroCommandLine, DriveOptionsAndArgumentsAreRefusedInOneLine) {
  testing::TempDir dir("intro-refused");
  const char* refused[] = {"--printer x.prn", "--drive E=.", "--clock 1999-03-07T12:00:00",
                           "--trace t.csv", "'c:\\'", "--headless extra"};
  for (const char* args : refused) {
    // The run starts inside the temporary directory, so a relative name such as x.prn or t.csv
    // would land there and fail the emptiness check below.
    RunResult r = runCommand("cd " + shellQuote(dir.path.string()) + " && " + shellQuote(intro) + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path)) << "a refused run writes nothing";
}

TEST(IntroCommandLine, SpaceEndsWithTheTextModeBackAndExitZero) {
  testing::TempDir dir("intro-space");
  RunResult r = runCommand(shellQuote(intro) + " --headless --keys Space --screenshot " + dir / "end.png" +
                           " --text-dump " + dir / "end.txt");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int w = 0, h = 0;
  std::vector<Rgb> pixels;
  ASSERT_TRUE(readPngRgb(dir / "end.png", w, h, pixels));
  EXPECT_EQ(w, 640);  // the 80×25 text mode, cleared
  EXPECT_EQ(h, 400);
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](Rgb c) { return c == Rgb{}; }));
  // A blank row is dumped as an empty line, so 25 rows give 25 newlines.
  EXPECT_EQ(testing::readBytes(dir / "end.txt"), std::string(25, '\n'));
}

TEST(IntroCommandLine, ScreenshotShowsTheFireInThePaletteColoursWithTheTitle) {
  testing::TempDir dir("intro-fire");
  // Shift is a press that leaves no key: the run ends after frame 60 with the fire shown.
  RunResult r = runCommand(shellQuote(intro) + " --headless --keys '~60 Shift' --screenshot " + dir / "fire.png");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int w = 0, h = 0;
  std::vector<Rgb> pixels;
  ASSERT_TRUE(readPngRgb(dir / "fire.png", w, h, pixels));
  // The size must hold before any pixel is looked up: the coordinates below assume 320 by 200.
  ASSERT_EQ(w, 320);
  ASSERT_EQ(h, 200);

  std::set<std::tuple<int, int, int>> palette;
  for (std::size_t i = 0; i < 256; ++i) palette.insert(key(colourOf(i)));
  std::set<std::tuple<int, int, int>> seen;
  for (Rgb c : pixels) {
    ASSERT_TRUE(palette.count(key(c))) << int{c.r} << "," << int{c.g} << "," << int{c.b};
    seen.insert(key(c));
  }
  // Entries from 80 on are all white, so the palette offers 81 different colours at most.
  EXPECT_GE(seen.size(), 30u) << "the fire runs through many shades";

  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * w + x)]; };
  // The fuel rows burn yellow to white: full red and green.
  for (int x = 0; x < 320; ++x) {
    // Green reaches its full level only from entry 56 on, so this also says that the bottom row
    // holds no index below 56.
    EXPECT_EQ(at(x, 199).r, 255) << "x " << x;
    EXPECT_EQ(at(x, 199).g, 255) << "x " << x;
  }
  // Frame 60 draws the title 60 rows lower in colour 20 + ⌊5·60/16⌋ = 38, orange.
  const int y = 8 + 60;
  int title = 0;
  // The title is eight glyphs of 8 pixels, x 120 to 183. One pixel row through the glyphs is
  // enough, and a lower bound leaves room for the gaps in the letters.
  for (int x = 120; x < 184; ++x) title += at(x, y + 3) == colourOf(38);
  EXPECT_GT(title, 10);
  // Far from the fire and the title, the screen is black.
  EXPECT_EQ(at(10, 10), Rgb{});
}

}  // namespace
}  // namespace edrive::e2e
