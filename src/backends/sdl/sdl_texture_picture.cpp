/*
 * Turns palette indices into ARGB pixels in a streaming texture and lets an SDL renderer scale it
 * into the window. show selects the texture for the picture's size through prepare, has upload
 * send the rows that differ, then clears, copies and presents. uploaded_, uploadedPalette_ and
 * uploadedTo_ describe the last upload to one texture only, so going back to another size after an
 * upload sends the whole picture again.
 */
#include "backends/sdl/sdl_texture_picture.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "backends/window/window_scaling.h"

namespace edrive {

namespace {

// The names software rasterisers give themselves (Mesa's, the systems' own).
bool softwareRasteriser(std::string_view name) {
  std::string lower(name);
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
  // have.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view mark : {"llvmpipe", "softpipe", "swrast", "software", "gdi generic"})
    if (lower.find(mark) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<TexturePicture> TexturePicture::make(SDL_Window* window, bool software, std::string& error) {
  std::unique_ptr<TexturePicture> p(new TexturePicture());
  p->renderer_ = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  p->software_ = software;
  if (!p->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return p;
}

TexturePicture::~TexturePicture() {
  // Textures go first: destroying the renderer frees those it still has, and their pointers would
  // then dangle.
  forgetTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool TexturePicture::drawsWithProcessor() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return software_;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || (info.name && std::string_view(info.name) == "software"))
    return true;
  // OpenGL says who rasterises; the renderer made its context current.
  if (!info.name || !std::string_view(info.name).starts_with("opengl") || !SDL_GL_GetCurrentContext())
    return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // Looked up at run time through SDL, so the program need not link against OpenGL itself.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* renderer = getString ? getString(GL_RENDERER) : nullptr;
  return renderer && softwareRasteriser(reinterpret_cast<const char*>(renderer));
}

bool TexturePicture::prepare(int width, int height) {
  SizedTexture* slot = nullptr;
  for (SizedTexture& t : textures_) {
    if (t.texture && t.width == width && t.height == height) {
      current_ = &t;
      return true;
    }
    if (!t.texture && !slot) slot = &t;
  }
  if (!slot) {
    // Only three sizes exist; a fourth takes the place of the first.
    slot = &textures_[0];
    SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
  }
  // Cleared before the attempt, so that after a failure current_ does not point at an emptied slot
  // and the next show calls prepare again.
  current_ = nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!t) return false;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  *slot = {width, height, t};
  current_ = slot;
  // A refilled slot keeps its address, so comparing pointers alone would take the new texture for
  // the one uploaded earlier.
  uploadedTo_ = nullptr;
  return true;
}

void TexturePicture::forgetTextures() {
  for (SizedTexture& t : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
  }
  current_ = nullptr;
  uploadedTo_ = nullptr;
}

bool TexturePicture::upload(const PictureView& picture) {
  const int width = current_->width;
  const int height = current_->height;
  const auto rowBytes = static_cast<std::size_t>(width);
  const auto size = rowBytes * static_cast<std::size_t>(height);
  const std::uint8_t* indices = picture.pixels;

  // Only the band of rows that differ from what the texture holds goes up.
  int first = 0;
  int last = height - 1;
  const bool whole =
      uploadedTo_ != current_ || uploaded_.size() != size || uploadedPalette_ != *picture.palette;
  if (!whole) {
    // Trims equal rows from both ends. If only rows 100 and 110 of a 640 by 480 picture differ,
    // first is 100 and last is 110: eleven rows go up, the equal ones between them included, as a
    // locked band must be written in full.
    auto same = [&](int y) {
      const auto at = static_cast<std::size_t>(y) * rowBytes;
      return std::memcmp(indices + at, uploaded_.data() + at, rowBytes) == 0;
    };
    while (first < height && same(first)) ++first;
    if (first == height) return false;
    while (last > first && same(last)) --last;
  }
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb c = (*picture.palette)[i];
    // Packed as ARGB8888 with full alpha: red 1, green 2, blue 3 gives 0xFF010203.
    colours_[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  const SDL_Rect band{0, first, width, last - first + 1};
  void* target = nullptr;
  int pitch = 0;
  uploadedTo_ = nullptr;  // whatever happens now, the texture's content is unknown
  // On failure uploadedTo_ stays null, so the next upload sends every row.
  if (SDL_LockTexture(current_->texture, &band, &target, &pitch) != 0) return true;
  for (int y = first; y <= last; ++y) {
    // The locked pointer starts at the band's first row, not the texture's, and pitch may exceed
    // the width in bytes.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) +
                                                 static_cast<std::ptrdiff_t>(y - first) * pitch);
    const std::uint8_t* from = indices + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) row[x] = colours_[from[x]];
  }
  SDL_UnlockTexture(current_->texture);
  if (whole) {
    uploaded_.assign(indices, indices + size);
  } else {
    const auto begin = static_cast<std::size_t>(first) * rowBytes;
    std::memcpy(uploaded_.data() + begin, indices + begin, static_cast<std::size_t>(last - first + 1) * rowBytes);
  }
  uploadedPalette_ = *picture.palette;
  uploadedTo_ = current_;
  return true;
}

bool TexturePicture::show(const PictureView& picture, bool changed, bool redraw) {
  if (!current_ || current_->width != picture.width || current_->height != picture.height) {
    if (!prepare(picture.width, picture.height)) return false;
    // The selected texture may be new or hold an older picture, so the rows are compared and the
    // window presented whatever the caller passed.
    changed = true;
    redraw = true;
  }
  // A change of the screen that left its pixels as they were shows nothing new.
  if (changed && !upload(picture) && !redraw) return true;
  if (!changed && !redraw) return true;
  int outputWidth = 0;
  int outputHeight = 0;
  // Measured in output pixels, which can outnumber the window's own units on a high-DPI display.
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return true;
  const PixelRect r = placeImage(current_->width, current_->height, outputWidth, outputHeight);
  const SDL_Rect target{r.x, r.y, r.width, r.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // SDL leaves the back buffer undefined after a present, so each frame is cleared and drawn in
  // full, even when few rows went up.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, current_->texture, nullptr, &target);
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace edrive
