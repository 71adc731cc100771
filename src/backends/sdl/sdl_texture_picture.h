#pragma once

// The picture through an SDL renderer: a streaming texture per screen size,
// uploaded only in the rows that changed and drawn scaled into the window.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "screen/palette.h"
#include "backends/sdl/sdl_picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace edrive {

class TexturePicture {
 public:
  // The window's accelerated renderer, or its software one; null with the reason.
  static std::unique_ptr<TexturePicture> make(SDL_Window* window, bool software, std::string& error);
  ~TexturePicture();
  TexturePicture(const TexturePicture&) = delete;
  TexturePicture& operator=(const TexturePicture&) = delete;

  // Makes (or finds) the texture of a screen size; false when it cannot be made.
  bool prepare(int width, int height);
  // Shows the picture. `changed`: it may have changed since the last show, so its
  // changed rows go up, and nothing is presented when none did; `redraw`: the
  // window needs its picture again. False when no texture of its size can be made.
  bool show(const PictureView& picture, bool changed, bool redraw);
  // The renderer lost its textures (a reset device): they are made anew.
  void forgetTextures();
  bool software() const { return software_; }
  // The renderer draws with the processor: SDL's software renderer, or OpenGL on a
  // software rasteriser (a bare X server, a virtual machine).
  bool drawsWithProcessor() const;

 private:
  TexturePicture() = default;
  // Uploads the rows that differ from the texture's; false when none did.
  bool upload(const PictureView& picture);

  struct SizedTexture {
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
  };

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::array<SizedTexture, 3> textures_{};  // graphics, text, the intro's screen
  SizedTexture* current_ = nullptr;
  std::array<std::uint32_t, 256> colours_{};
  // What the texture last got, so that only changed rows go up again.
  const SizedTexture* uploadedTo_ = nullptr;
  std::vector<std::uint8_t> uploaded_;
  Palette uploadedPalette_{};
};

}  // namespace edrive
