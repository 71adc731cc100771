#pragma once

// The keys the programs name. The function keys by their number in the trap table
// (KeyEvents: F1 is 1 … F10 is 10); the typed keys by the byte a press puts into
// the keyboard buffer; the cursor keys by the scan code that follows the 0 of an
// extended key.

#include <cstdint>

#include "text/cp866.h"

namespace edrive {

namespace functionKey {
inline constexpr int f1 = 1;
inline constexpr int f2 = 2;
inline constexpr int f3 = 3;
inline constexpr int f4 = 4;
inline constexpr int f5 = 5;
inline constexpr int f6 = 6;
inline constexpr int f7 = 7;
inline constexpr int f8 = 8;
inline constexpr int f9 = 9;
inline constexpr int f10 = 10;
}  // namespace functionKey

namespace typedKey {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
}  // namespace typedKey

namespace scan {
inline constexpr std::uint8_t up = 'H';
inline constexpr std::uint8_t down = 'P';
inline constexpr std::uint8_t left = 'K';
inline constexpr std::uint8_t right = 'M';
inline constexpr std::uint8_t f1 = 59;  // F1…F10 are 59…68 while not trapped
}  // namespace scan

// Whether a key text of the keyboard buffer is the typed key `c`.
inline bool isTypedKey(const Text& key, std::uint8_t c) { return key.size() == 1 && key[0] == c; }

// Whether it is the extended key with scan code `s`.
inline bool isExtendedKey(const Text& key, std::uint8_t s) { return key.size() == 2 && key[0] == 0 && key[1] == s; }

}  // namespace edrive
