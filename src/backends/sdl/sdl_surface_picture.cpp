/*
 * Scales a palette picture into the window's SDL surface and sends it to the screen. show fetches
 * the surface on each call and picks one of two paths: drawWhole repaints everything and records
 * the surface, sizes, palette, placement and mapped colours; drawChanges reuses those records and
 * redraws just the areas whose indices differ from shown_. The first show takes the whole path, as
 * no surface is recorded yet.
 */
#include "backends/sdl/sdl_surface_picture.h"

#include <SDL.h>

#include "backends/window/window_changes.h"
#include "backends/window/window_picture.h"

namespace edrive {

namespace {

SDL_Surface* thirtyTwoBitSurface(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  return s && s->format && s->format->BytesPerPixel == 4 ? s : nullptr;
}

}  // namespace

std::unique_ptr<SurfacePicture> SurfacePicture::make(SDL_Window* window) {
  if (!thirtyTwoBitSurface(window)) return nullptr;
  return std::unique_ptr<SurfacePicture>(new SurfacePicture(window));
}

bool SurfacePicture::show(const PictureView& picture, bool changed, bool redraw) {
  // A resized window has a new buffer, got here.
  SDL_Surface* surface = thirtyTwoBitSurface(window_);
  if (!surface) return false;
  // drawChanges compares indices alone, so a new palette over the same indices has to force a
  // whole draw. A new picture size does too, since shown_ would no longer match the picture's
  // layout.
  const bool whole = redraw || surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
                     picture.width != shownWidth_ || picture.height != shownHeight_ ||
                     *picture.palette != shownPalette_;
  if (!whole && !changed) return true;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return true;
  if (whole)
    drawWhole(surface, picture);
  else
    drawChanges(surface, picture);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!sent_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size()));
  }
  shown_.assign(picture.pixels, picture.pixels + static_cast<std::ptrdiff_t>(picture.width) * picture.height);
  return true;
}

void SurfacePicture::drawWhole(SDL_Surface* surface, const PictureView& picture) {
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb c = (*picture.palette)[i];
    colours_[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
  }
  // Painted before the picture, so that any part of the window the placement leaves free is black,
  // not a remnant of an earlier one.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  place_ = placeImage(picture.width, picture.height, surface->w, surface->h);
  drawPlacedArea(picture.pixels, picture.width, picture.height, colours_, {0, 0, picture.width, picture.height},
                 place_, static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
  surface_ = surface;
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  shownWidth_ = picture.width;
  shownHeight_ = picture.height;
  shownPalette_ = *picture.palette;
}

void SurfacePicture::drawChanges(SDL_Surface* surface, const PictureView& picture) {
  findChangedAreas(shown_.data(), picture.pixels, picture.width, picture.height, areas_);
  sent_.clear();
  for (const PixelRect& a : areas_) {
    // Areas are in picture pixels, sent_ in window pixels; one that comes out empty is neither
    // drawn nor sent.
    const PixelRect to = placedArea(a, picture.width, picture.height, place_);
    if (to.width <= 0 || to.height <= 0) continue;
    drawPlacedArea(picture.pixels, picture.width, picture.height, colours_, a, place_,
                   static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
    sent_.push_back({to.x, to.y, to.width, to.height});
  }
}

}  // namespace edrive
