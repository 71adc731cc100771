#pragma once

// Which parts of a picture differ from the picture shown before, so that a present
// draws and sends only those: a star moving in the border is a few small squares,
// not the whole window.

#include <cstdint>
#include <vector>

#include "backends/window/window_scaling.h"

namespace edrive {

// Changes are found in tiles of this many pixels square (cut at the picture's
// edges): small enough for the strips of a border, large enough to be few.
inline constexpr int changeTileSize = 16;

// Sets `areas` to rectangles, in pixels of the picture, that together cover every
// pixel where `now` differs from `before` and no unchanged tile: the changed tiles of
// each row of tiles joined into runs, and a run joined with the one above it when
// both span the same columns. Both pictures are width × height bytes, row by row.
// Nothing changed: `areas` is left empty.
void findChangedAreas(const std::uint8_t* before, const std::uint8_t* now, int width, int height,
                      std::vector<PixelRect>& areas);

}  // namespace edrive
