#pragma once

// An RGBA copy of an indexed picture, kept up to date with it for a canvas that
// takes RGBA: an update converts only the pixels whose index changed since the
// last one, so that a present after a few curve points costs little more than a
// look at the picture.

#include <array>
#include <cstdint>
#include <vector>

#include "screen/palette.h"
#include "backends/window/window_scaling.h"

namespace edrive {

class RgbaPicture {
 public:
  // Brings the copy up to date with `indices` (width × height bytes, row by row)
  // in `palette`: the whole picture after a change of size or palette, else the
  // changed pixels. Returns a rectangle that covers every pixel changed (the
  // whole picture at the first update; empty when nothing changed).
  PixelRect update(const std::uint8_t* indices, int width, int height, const Palette& palette);

  // width × height pixels, row by row; each R, G, B, A in memory order.
  const std::uint32_t* pixels() const { return rgba_.data(); }

 private:
  std::vector<std::uint8_t> shown_;
  std::vector<std::uint32_t> rgba_;
  std::array<std::uint32_t, 256> colours_{};
  int width_ = 0;
  int height_ = 0;
};

}  // namespace edrive
