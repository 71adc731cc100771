#pragma once
#include <array>
#include <cstdint>
namespace edrive {
// Glyph rows, most significant bit = leftmost pixel; one glyph per code-page-866 byte.
extern const std::array<std::array<std::uint8_t, 16>, 256> font8x16;
extern const std::array<std::array<std::uint8_t, 8>, 256> font8x8;
}
