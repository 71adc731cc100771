#pragma once

// The window and the way its picture is shown: through the renderer's textures,
// or, where the processor draws anyway, into the window's own pixel buffer.

#include <memory>
#include <string>

#include "screen/screen_buffer.h"

struct SDL_Window;

namespace edrive {

class TexturePicture;
class SurfacePicture;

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
  // so what changed is shown, and nothing when no pixel did; `redraw`: the window
  // needs its whole picture again (uncovered, resized).
  void show(const ScreenBuffer& screen, bool changed, bool redraw);
  void toggleFullscreen();
  // The renderer lost its textures (a reset device): the next show makes them anew.
  void forgetTextures();

 private:
  SdlScreen();
  bool makeTexturePicture(bool software, std::string& error);

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  // One of the two shows the picture.
  std::unique_ptr<TexturePicture> texture_;
  std::unique_ptr<SurfacePicture> surface_;
  IndexedImage rendered_;  // the text modes' picture, its storage kept
};

}  // namespace edrive
