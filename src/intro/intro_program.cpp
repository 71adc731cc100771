#include "intro/intro_program.h"

#include <algorithm>
#include <memory>

#include "intro/fire_palette.h"

namespace edrive {

namespace {

// The mode's text service counts rows and columns from 0. The cells are written
// directly because the title's colours lie above the 16 of the text colour.
void writeCells(ScreenBuffer& screen, int row, int column, TextView text, std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.putCell(row + 1, column + 1 + static_cast<int>(i), text[i], colour);
}

void loadFirePalette(ScreenBuffer& screen) {
  for (std::size_t i = 0; i < 256; ++i)
    screen.setPaletteEntry(static_cast<int>(i),
                           Rgb{level6to8(firePalette[3 * i]), level6to8(firePalette[3 * i + 1]),
                               level6to8(firePalette[3 * i + 2])});
}

}  // namespace

void startIntro(Platform& platform, FireState& state) {
  platform.text.setMode(ScreenMode::Vga256);
  writeCells(platform.screen, 1, 5, "          TULEM'98            "_cp, 20);
  writeCells(platform.screen, 3, 7, TextScreen::spaces(24), 25);
  const std::vector<std::uint8_t>& screen = platform.screen.frame();
  std::copy(screen.begin(), screen.end(), state.mask.begin());
  loadFirePalette(platform.screen);
}

void runIntro(Platform& platform) {
  auto state = std::make_unique<FireState>();  // 192 KB: not on the stack
  startIntro(platform, *state);
  for (;;) {
    const FireFrame& frame = stepFire(*state);
    std::copy(frame.begin(), frame.end(), platform.screen.frame().begin());
    platform.backend.frameTick();
    // Reading the key takes it whole, extended keys too, so it does not reach the
    // next program.
    if (!platform.text.readKey().empty()) break;
    // A used-up key script: the frame loop would wait for ever, so the program ends
    // here with the fire on the screen. A window can always get a press.
    if (!platform.backend.pressCanStillCome()) platform.text.idle();
  }
  platform.text.setMode(ScreenMode::Text80);
}

}  // namespace edrive
