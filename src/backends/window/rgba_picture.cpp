/*
 * Converts palette indices to RGBA words, either the whole picture or just the groups of pixels
 * that differ from the last update. The indices last converted are kept beside the result, and
 * both must change together, because the next comparison takes them as a description of the RGBA
 * copy.
 */
#include "backends/window/rgba_picture.h"

#include <algorithm>
#include <cstring>

namespace edrive {

namespace {

// Red sits in the lowest byte, which a little-endian machine stores first: r 1, g 2, b 3 become
// 0xFF030201, with alpha opaque.
std::uint32_t rgbaOf(Rgb c) {
  return 0xFF000000u | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
}

// Compared as one word where the group is whole (no call: memcmp is one where
// the C library is compiled to WebAssembly).
bool sameGroup(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  if (n == sizeof(std::uint64_t)) {
    // Copied rather than cast, since a row may start at an address not aligned for a 64-bit word.
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

PixelRect RgbaPicture::update(const std::uint8_t* indices, int width, int height, const Palette& palette) {
  std::array<std::uint32_t, 256> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = rgbaOf(palette[i]);
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

  // A new palette recolours pixels whose index stayed the same, which the comparison below cannot
  // notice.
  if (width != width_ || height != height_ || colours != colours_ || shown_.size() != count) {
    width_ = width;
    height_ = height;
    colours_ = colours;
    shown_.assign(indices, indices + count);
    rgba_.resize(count);
    for (std::size_t i = 0; i < count; ++i) rgba_[i] = colours_[indices[i]];
    return {0, 0, width, height};
  }

  // Compared eight pixels at a time; each changed group converted.
  constexpr std::size_t group = sizeof(std::uint64_t);
  const auto rowLength = static_cast<std::size_t>(width);
  // The bounds start inside out, so the first changed group sets them. They widen by groups: a
  // change at column 10 of 20 gives left 8, right 16.
  int left = width, right = 0, top = height, bottom = 0;
  for (int y = 0; y < height; ++y) {
    const std::size_t rowStart = static_cast<std::size_t>(y) * rowLength;
    for (std::size_t x = 0; x < rowLength; x += group) {
      const std::size_t n = std::min(group, rowLength - x);
      const std::size_t at = rowStart + x;
      if (sameGroup(indices + at, shown_.data() + at, n)) continue;
      for (std::size_t i = at; i < at + n; ++i) shown_[i] = indices[i];
      for (std::size_t i = at; i < at + n; ++i) rgba_[i] = colours_[indices[i]];
      left = std::min(left, static_cast<int>(x));
      right = std::max(right, static_cast<int>(x + n));
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  if (bottom == 0) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace edrive
