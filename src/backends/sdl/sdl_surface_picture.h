#pragma once

// The picture drawn by the program into the window's own pixel buffer (on X11 a
// shared-memory image), where the processor draws anyway: only the tiles that
// changed are scaled into it and sent, instead of a whole window each present.

#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "screen/palette.h"
#include "backends/sdl/sdl_picture.h"
#include "backends/window/window_scaling.h"

struct SDL_Window;
struct SDL_Surface;

namespace edrive {

class SurfacePicture {
 public:
  // Null when the window has no pixel buffer of 32-bit pixels.
  static std::unique_ptr<SurfacePicture> make(SDL_Window* window);

  // Shows the picture: `changed`, it may have changed since the last show (only
  // what did is drawn and sent); `redraw`, the window needs all of it again.
  // False when the window's buffer is gone or no longer of 32-bit pixels.
  bool show(const PictureView& picture, bool changed, bool redraw);

 private:
  explicit SurfacePicture(SDL_Window* window) : window_(window) {}
  void drawWhole(SDL_Surface* surface, const PictureView& picture);
  void drawChanges(SDL_Surface* surface, const PictureView& picture);

  SDL_Window* window_;
  // What the window shows, so that only what differs is drawn again.
  const SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  std::vector<std::uint8_t> shown_;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  Palette shownPalette_{};
  PixelRect place_{};
  std::array<std::uint32_t, 256> colours_{};
  std::vector<PixelRect> areas_;
  std::vector<SDL_Rect> sent_;  // the window pixels drawn anew
};

}  // namespace edrive
