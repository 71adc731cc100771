/*
 * Maps a part of a palette picture to the window pixels that show it, then paints them as 32-bit
 * colours. Drawing starts from the rectangle that placedArea works out, so both agree on which
 * window pixels belong to the part. Rows and columns are traced back to the picture by rounding
 * down, the inverse of the rounding up that finds the edges.
 */
#include "backends/window/window_picture.h"

#include <cstring>

namespace edrive {

namespace {

// The first window offset (from the place's edge) whose picture pixel is at or past `p`.
int firstOffsetAt(int p, int pictureSize, int placeSize) {
  const long long scaled = static_cast<long long>(p) * placeSize;
  // Rounds up: with 320 picture pixels over 480 window pixels, p = 1 gives 2, since offset 1 still
  // shows pixel 0.
  return static_cast<int>((scaled + pictureSize - 1) / pictureSize);
}

}  // namespace

PixelRect placedArea(PixelRect area, int width, int height, PixelRect place) {
  if (width <= 0 || height <= 0 || area.width <= 0 || area.height <= 0) return {};
  const int left = firstOffsetAt(area.x, width, place.width);
  const int top = firstOffsetAt(area.y, height, place.height);
  const int right = firstOffsetAt(area.x + area.width, width, place.width);
  const int bottom = firstOffsetAt(area.y + area.height, height, place.height);
  // In a shrunk picture a narrow area may own no window pixel at all.
  if (right <= left || bottom <= top) return {};
  return {place.x + left, place.y + top, right - left, bottom - top};
}

void drawPlacedArea(const std::uint8_t* picture, int width, int height,
                    const std::array<std::uint32_t, 256>& colours, PixelRect area, PixelRect place,
                    std::uint32_t* target, int pitch) {
  const PixelRect to = placedArea(area, width, height, place);
  // Also keeps the divisions below from a zero width, for which placedArea returns an empty
  // rectangle.
  if (to.width <= 0) return;
  // Only the width is tested, because the source row is worked out for each window row anyway.
  const bool wholeScale = place.width % width == 0 && place.width >= width;
  const int scale = wholeScale ? place.width / width : 0;
  const auto rowBytes = static_cast<std::size_t>(to.width) * sizeof(std::uint32_t);
  auto rowAt = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(target) +
                                            static_cast<std::ptrdiff_t>(y) * pitch) +
           to.x;
  };
  // No picture row is -1, so the first row is drawn before any is copied.
  int drawnSource = -1;
  const std::uint32_t* drawn = nullptr;
  for (int y = to.y; y < to.y + to.height; ++y) {
    const auto source = static_cast<int>(static_cast<long long>(y - place.y) * height / place.height);
    std::uint32_t* row = rowAt(y);
    // The rows of one picture row are alike: the first is drawn, the others copied.
    if (source == drawnSource) {
      std::memcpy(row, drawn, rowBytes);
      continue;
    }
    const std::uint8_t* from = picture + static_cast<std::ptrdiff_t>(source) * width;
    if (wholeScale) {
      std::uint32_t* out = row;
      for (int x = area.x; x < area.x + area.width; ++x) {
        const std::uint32_t c = colours[from[x]];
        for (int k = 0; k < scale; ++k) *out++ = c;
      }
    } else {
      for (int x = 0; x < to.width; ++x) {
        const auto p = static_cast<long long>(to.x + x - place.x) * width / place.width;
        row[x] = colours[from[p]];
      }
    }
    drawnSource = source;
    drawn = row;
  }
}

}  // namespace edrive
