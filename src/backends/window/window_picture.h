#pragma once

// The window's picture drawn by the program itself into 32-bit pixels, for a window
// that is shown from a plain pixel buffer: the nearest picture pixel for every
// window pixel, so that a whole scale repeats each pixel as a square.

#include <array>
#include <cstdint>

#include "backends/window/window_scaling.h"

namespace edrive {

// The window pixels that show the part `area` of a width × height picture when the
// whole picture covers `place`: those whose nearest picture pixel lies in `area`.
PixelRect placedArea(PixelRect area, int width, int height, PixelRect place);

// Draws those window pixels, each in the colour of its picture pixel's index.
// `target` is the window's first pixel, `pitch` the length of its rows in bytes.
void drawPlacedArea(const std::uint8_t* picture, int width, int height,
                    const std::array<std::uint32_t, 256>& colours, PixelRect area, PixelRect place,
                    std::uint32_t* target, int pitch);

}  // namespace edrive
