#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "intro/fire_palette.h"
#include "intro/intro_program.h"
#include "screen/fonts.h"
#include "support/headless_rig.h"

namespace edrive {
namespace {

TEST(IntroProgram, AnyKeyEndsAfterOneFrameAndIsConsumedWhole) {
  // A second press after the key shows what is left in the buffer for the next reader.
  const char* scripts[] = {"Space x", "Esc x", "Enter x", "a x", "Up x", "Down x", "F1 x", "F10 x"};
  for (const char* script : scripts) {
    HeadlessRig rig(script);
    EXPECT_TRUE(rig.run([&] { runIntro(rig.platform); })) << script;
    EXPECT_EQ(rig.backend.frames(), 1) << script;
    EXPECT_EQ(rig.screen.mode(), ScreenMode::Text80) << script;
    EXPECT_TRUE(rig.platform.keyboard.empty()) << script;
    // If only part of a key such as Up or F1 had been taken, its remainder would come out here
    // before the x.
    EXPECT_EQ(rig.platform.text.readKey(), asciiText("x")) << script << ": the key was not taken whole";
  }
}

TEST(IntroProgram, DelayedKeyEndsAfterThatManyFrames) {
  // The number after ~ is how many frames pass before the press, so ~37 Esc ends the run at frame
  // 37.
  const std::pair<const char*, long> cases[] = {{"~1 Space", 1}, {"~2 Space", 2}, {"~37 Esc", 37}, {"~480 Up", 480}};
  for (const auto& [script, frames] : cases) {
    HeadlessRig rig(script);
    EXPECT_TRUE(rig.run([&] { runIntro(rig.platform); })) << script;
    EXPECT_EQ(rig.backend.frames(), frames) << script;
    EXPECT_EQ(rig.backend.safePoints(), frames) << script << ": one key check a frame";
    EXPECT_EQ(rig.screen.mode(), ScreenMode::Text80) << script;
  }
}

TEST(IntroProgram, UsedUpScriptEndsTheHeadlessRunWithTheFireShown) {
  // Shift puts nothing into the buffer: no key is waiting, and no press can come.
  const std::pair<const char*, long> cases[] = {{"", 1}, {"Shift", 1}, {"~25 Shift", 25}, {"~4 Shift ~3 Shift", 7}};
  for (const auto& [script, frames] : cases) {
    HeadlessRig rig(script);
    EXPECT_FALSE(rig.run([&] { runIntro(rig.platform); })) << script;
    EXPECT_EQ(rig.exitCode, 0) << script;
    EXPECT_EQ(rig.backend.frames(), frames) << script;
    EXPECT_EQ(rig.screen.mode(), ScreenMode::Vga256) << script;
  }
}

TEST(IntroProgram, TitleMaskComesFromTheTextServiceAndFirstFrameDrawsItOneRowLower) {
  // The state holds a mask value for every screen pixel, so it is kept on the heap rather than the
  // stack.
  auto fresh = std::make_unique<FireState>();
  const FireState& state = *fresh;  // only the mask is looked at here
  HeadlessRig rig("");
  startIntro(rig.platform, *fresh);
  const std::string title = "TULEM'98";
  for (int y = 0; y < fireHeight; ++y)
    for (int x = 0; x < fireWidth; ++x) {
      bool set = false;
      if (x >= 120 && x < 184 && y >= 8 && y < 16) {
        const auto c = static_cast<unsigned char>(title[static_cast<std::size_t>((x - 120) / 8)]);
        // The highest bit of a font row is its leftmost pixel. At x = 133 the glyph is number 1,
        // the U, and the bit is 0x80 >> 5 = 0x04.
        set = font8x8[c][static_cast<std::size_t>(y - 8)] & (0x80 >> ((x - 120) % 8));
      }
      ASSERT_EQ(state.mask[static_cast<std::size_t>(y * fireWidth + x)], set ? 20 : 0) << x << "," << y;
    }

  // The first rig only prepared the state. A second one runs the whole intro for a single frame,
  // and the mask from the first predicts its picture.
  HeadlessRig run("");
  run.run([&] { runIntro(run.platform); });
  // After one frame the top 197 rows hold nothing but the title, moved down one row.
  for (int y = 0; y < 197; ++y)
    for (int x = 0; x < fireWidth; ++x) {
      // Row 0 has no row above it to take the title from, so it must be 0.
      const std::uint8_t want = y >= 1 ? state.mask[static_cast<std::size_t>((y - 1) * fireWidth + x)] : 0;
      ASSERT_EQ(run.screen.pixel(x, y), want) << x << "," << y;
    }
  EXPECT_GE(run.screen.pixel(0, 197), 64);
  EXPECT_GE(run.screen.pixel(0, 199), 128);
}

TEST(IntroProgram, PaletteIsLoadedAsSixBitLevels) {
  // Shift ends the run without a key, so the 256-colour mode and its palette are still in place to
  // be read.
  HeadlessRig rig("~2 Shift");
  rig.run([&] { runIntro(rig.platform); });
  const Palette& palette = rig.screen.palette();
  for (std::size_t i = 0; i < 256; ++i) {
    const Rgb want{level6to8(firePalette[3 * i]), level6to8(firePalette[3 * i + 1]),
                   level6to8(firePalette[3 * i + 2])};
    EXPECT_EQ(palette[i], want) << "entry " << i;
  }
  // Two fixed colours check the widening itself, since the loop above uses level6to8 on the
  // expected side: level 63 must become 255.
  EXPECT_EQ(palette[255], (Rgb{255, 255, 255}));
  EXPECT_EQ(palette[32], (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace edrive
