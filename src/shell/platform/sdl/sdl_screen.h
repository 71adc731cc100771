#pragma once

// The window, its renderer and the one texture the screen's picture goes into.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/platform/screen_buffer.h"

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

  // Shows the picture; `changed` uploads the screen's content first, otherwise the
  // texture already holds it (a window that was uncovered or resized).
  void show(const ScreenBuffer& screen, bool changed);
  void toggleFullscreen();
  // The renderer lost its textures (a reset device): the next show makes a new one.
  void forgetTexture();
  std::string rendererName() const;

 private:
  SdlScreen() = default;
  bool makeRenderer(bool software, std::string& error);
  bool prepareTexture(int width, int height);
  void upload(const ScreenBuffer& screen);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool software_ = false;
  bool videoStarted_ = false;
  std::array<std::uint32_t, 256> colours_{};
};

}  // namespace edrive
