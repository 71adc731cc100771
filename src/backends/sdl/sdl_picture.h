#pragma once

#include <cstdint>

#include "screen/palette.h"

namespace edrive {

// The screen's picture as a window shows it: palette indices, row by row.
struct PictureView {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  const Palette* palette = nullptr;
};

}  // namespace edrive
