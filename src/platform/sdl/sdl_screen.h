#pragma once

// The window, its renderer and the textures the screen's picture goes into: one
// for each size of screen, made once.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen_buffer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace edrive {

struct WindowSettings {
  std::string title;
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
};

class SdlScreen {
 public:
  // Starts the video system and opens the window; null with the reason in `error`.
  static std::unique_ptr<SdlScreen> open(const WindowSettings& settings, std::string& error);
  ~SdlScreen();
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  // Shows the picture. `changed`: the screen may have changed since the last show,
  // so its changed rows are uploaded first, and nothing is presented when no pixel
  // changed; `redraw`: the window needs its picture again (uncovered, resized).
  void show(const ScreenBuffer& screen, bool changed, bool redraw);
  void toggleFullscreen();
  // The renderer lost its textures (a reset device): the next show makes them anew.
  void forgetTextures();
  std::string rendererName() const;

 private:
  SdlScreen() = default;
  bool makeRenderer(bool software, std::string& error);
  bool prepareTexture(int width, int height);
  // Uploads the rows that differ from the texture's; false when none did.
  bool upload(const ScreenBuffer& screen);

  struct SizedTexture {
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::array<SizedTexture, 3> textures_{};  // graphics, text, the intro's screen
  SizedTexture* current_ = nullptr;
  bool software_ = false;
  bool videoStarted_ = false;
  std::array<std::uint32_t, 256> colours_{};
  // What the texture last got, so that only changed rows go up again.
  const SizedTexture* uploadedTo_ = nullptr;
  std::vector<std::uint8_t> uploaded_;
  Palette uploadedPalette_{};
  IndexedImage rendered_;  // the text modes' picture, its storage kept
};

}  // namespace edrive
