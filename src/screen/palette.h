#pragma once

#include <array>
#include <cstdint>

namespace edrive {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

using Palette = std::array<Rgb, 256>;

// The standard 16 PC colours in the first entries, black after them.
constexpr Palette standardPalette() {
  constexpr std::uint32_t pc[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                    0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  Palette p{};
  for (int i = 0; i < 16; ++i)
    p[i] = {static_cast<std::uint8_t>(pc[i] >> 16), static_cast<std::uint8_t>(pc[i] >> 8),
            static_cast<std::uint8_t>(pc[i])};
  return p;
}

// The 16 colours by their names, as the text and graph screens take them.
namespace colour {
inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGrey = 7;
inline constexpr int darkGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12, lightMagenta = 13,
                     yellow = 14, white = 15;
}  // namespace colour

// A colour register's 6-bit level as an 8-bit channel (0…63 → 0…255).
constexpr std::uint8_t level6to8(std::uint8_t v) {
  v &= 63;
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

}  // namespace edrive
