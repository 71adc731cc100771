#include "uikit/title_screen.h"

#include "keys/key_events.h"
#include "keys/key_names.h"

namespace edrive {

namespace {

constexpr int titleColumn = 5;
constexpr int startColour = colour::lightGrey;
constexpr int starColour = colour::red;
constexpr int framesPerCycle = 5;
// Display ticks per frame of the star border: about a dozen steps a second on a
// 60 Hz display, slow enough to see the stars run (headless only counts them).
constexpr int ticksPerFrame = 5;

// Seventeen times a star and four blanks.
constexpr TextView starPattern =
    "*    *    *    *    *    *    *    *    *    *    *    *    *    *    *    *    *    "_cp;

Text waitForKey(TextScreen& text) {
  for (;;) {
    Text key = text.readKey();
    if (!key.empty()) return key;
    text.idle();
  }
}

// Frame k (1…5) of the border: the stars of row 1 run left, those of row 23
// right, those of column 40 up and those of column 1 down.
void drawStarFrame(TextScreen& text, int k) {
  text.moveTo(1, 1);
  text.write(starPattern.substr(static_cast<std::size_t>(k - 1), 40));
  text.moveTo(23, 1);
  text.write(starPattern.substr(static_cast<std::size_t>(6 - k - 1), 40));
  for (int r = 2; r <= 22; ++r) {
    const TextView c = (r + k) % 5 == 1 ? "*"_cp : " "_cp;
    text.moveTo(r, 40);
    text.write(c);
    text.moveTo(24 - r, 1);
    text.write(c);
  }
}

void runStarBorder(Platform& platform) {
  TextScreen& text = platform.text;
  text.setColour(starColour);
  text.flushKeys();
  // The key is looked for once a cycle: one typed during a frame is seen after
  // the cycle's fifth.
  for (;;) {
    if (!text.readKey().empty()) return;
    text.idle();
    for (int k = 1; k <= framesPerCycle; ++k) {
      drawStarFrame(text, k);
      for (int t = 0; t < ticksPerFrame; ++t) platform.backend.frameTick();
    }
  }
}

}  // namespace

void showTitleScreen(UiContext& ui, const UiProfile& profile) {
  TextScreen& text = ui.platform.text;
  KeysOffScope exitOff(ui.platform.keys, {functionKey::f10});  // on again however the screen is left
  text.clearScreen();
  text.setMode(ScreenMode::Text40);
  text.setColour(startColour);
  for (const TitleLine& line : profile.titleLines) {
    text.moveTo(line.row, titleColumn);
    text.writeLine(line.text);
  }
  if (profile.starBorder)
    runStarBorder(ui.platform);
  else
    waitForKey(text);
  text.setColour(startColour);
  text.setMode(ScreenMode::Text80);
}

}  // namespace edrive
