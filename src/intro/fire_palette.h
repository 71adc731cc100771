#pragma once

#include <array>
#include <cstdint>

namespace edrive {

// The fire's 256 colour-register entries as 6-bit levels (0…63), red, green and blue
// of index 0, then index 1, and so on: black, dark blue, purple, red, orange, yellow,
// white.
extern const std::array<std::uint8_t, 768> firePalette;

}  // namespace edrive
