#pragma once

#include <cstdint>

#include "keys/key_names.h"

namespace edrive {

// One press on the keyboard, as the window system or a key script delivers it.
struct KeyPress {
  enum class Kind {
    Character,    // an ordinary key: its CP866 byte
    Extended,     // character 0 followed by the scan code (cursor keys)
    Function,     // F1…F10: code is the key number 1…10
    Shift,        // ends a wait, puts nothing into the buffer
    PrintScreen,  // the platform's print-screen service
  };
  Kind kind = Kind::Character;
  std::uint8_t code = 0;

  static constexpr KeyPress character(std::uint8_t c) { return {Kind::Character, c}; }
  static constexpr KeyPress extended(std::uint8_t scan) { return {Kind::Extended, scan}; }
  static constexpr KeyPress function(int n) { return {Kind::Function, static_cast<std::uint8_t>(n)}; }
  static constexpr KeyPress shift() { return {Kind::Shift, 0}; }
  static constexpr KeyPress printScreen() { return {Kind::PrintScreen, 0}; }
  friend constexpr bool operator==(const KeyPress&, const KeyPress&) = default;
};

}  // namespace edrive
