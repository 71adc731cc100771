#pragma once

// What the keys of a window system mean to the programs. Plain numbers in, presses
// out, so that the table is testable without a display: physical keys are USB HID
// usage codes (which SDL's scancodes are), virtual keys follow SDL's keycode scheme.

#include <cstdint>
#include <string_view>
#include <vector>

#include "keys/key_press.h"

namespace edrive {

// Physical keys: where a key sits, whatever the layout.
namespace hid {
inline constexpr int enter = 40;
inline constexpr int escape = 41;
inline constexpr int backspace = 42;
inline constexpr int tab = 43;
inline constexpr int f1 = 58;   // F1…F12 are 58…69
inline constexpr int f10 = 67;
inline constexpr int f12 = 69;
inline constexpr int printScreen = 70;
inline constexpr int insert = 73;
inline constexpr int home = 74;
inline constexpr int pageUp = 75;
inline constexpr int deleteKey = 76;
inline constexpr int end = 77;
inline constexpr int pageDown = 78;
inline constexpr int right = 79;
inline constexpr int left = 80;
inline constexpr int down = 81;
inline constexpr int up = 82;
inline constexpr int kpDivide = 84;
inline constexpr int kpMultiply = 85;
inline constexpr int kpMinus = 86;
inline constexpr int kpPlus = 87;
inline constexpr int kpEnter = 88;
inline constexpr int kp1 = 89;  // keypad 1…9 are 89…97
inline constexpr int kp9 = 97;
inline constexpr int kp0 = 98;
inline constexpr int kpPeriod = 99;
inline constexpr int leftShift = 225;
inline constexpr int rightShift = 229;
}  // namespace hid

// Virtual keys: what the layout (and any remapping by the user) makes of a key.
// Keys with a character are that character; the others are their physical key
// with bit 30 set.
namespace vkey {
inline constexpr int fromHid(int usage) { return usage | (1 << 30); }
inline constexpr int enter = '\r';
inline constexpr int escape = 27;
inline constexpr int backspace = '\b';
inline constexpr int tab = '\t';
}  // namespace vkey

struct KeyDown {
  int physical = 0;  // hid::
  int virtualKey = 0;  // vkey::
  bool alt = false;
  bool numLock = false;
  bool repeat = false;  // the system's auto-repeat
};

struct KeyMeaning {
  enum class Action { None, Press, ToggleFullscreen };
  Action action = Action::None;
  KeyPress press{};
  // A key of the numeric keypad: its character. The system's own text for the key
  // (if it sends one) stands for this character, whatever the layout makes of it
  // (the decimal key gives "." also where the layout says ","), and shows that the
  // key typed rather than moved the cursor.
  std::uint8_t keypadCharacter = 0;
  friend bool operator==(const KeyMeaning&, const KeyMeaning&) = default;
};

// The meaning of a key going down. Keys that type a character (letters, the main
// digits, blanks, punctuation) mean nothing here: they come as typed text.
KeyMeaning meaningOfKeyDown(const KeyDown& key);

// Typed text (UTF-8) as the presses of its CP866 characters, converted as all typed
// text is (a character the code page lacks becomes "?"); control characters, which
// no printable key types, are left out.
std::vector<KeyPress> pressesForText(std::string_view utf8);

}  // namespace edrive
