#include "backends/window/window_keys.h"

#include <array>
#include <optional>

#include "text/cp866.h"

namespace edrive {

namespace {

// PC scan codes of the extended keys beyond the ones the programs test.
namespace pcScan {
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t deleteKey = 83;
}  // namespace pcScan

struct Entry {
  int key;
  KeyPress press;
  bool repeats;  // held down, it goes on pressing
};

// Keys taken by what the layout makes of them, so that a remapped key (Caps Lock
// made Esc) does what its new name says.
constexpr std::array<Entry, 4> byVirtualKey{{
    {vkey::enter, KeyPress::character(typedKey::enter), true},
    {vkey::escape, KeyPress::character(typedKey::escape), true},
    {vkey::backspace, KeyPress::character(typedKey::backspace), true},
    {vkey::tab, KeyPress::character(typedKey::tab), true},
}};

// Keys taken by where they sit: F-keys work under any layout, a Cyrillic one too.
// Print Screen is often taken by the desktop, so F12 saves the screen as well.
constexpr std::array<Entry, 23> byPhysicalKey{{
    {hid::f1 + 0, KeyPress::function(1), false},
    {hid::f1 + 1, KeyPress::function(2), false},
    {hid::f1 + 2, KeyPress::function(3), false},
    {hid::f1 + 3, KeyPress::function(4), false},
    {hid::f1 + 4, KeyPress::function(5), false},
    {hid::f1 + 5, KeyPress::function(6), false},
    {hid::f1 + 6, KeyPress::function(7), false},
    {hid::f1 + 7, KeyPress::function(8), false},
    {hid::f1 + 8, KeyPress::function(9), false},
    {hid::f10, KeyPress::function(10), false},
    {hid::printScreen, KeyPress::printScreen(), false},
    {hid::f12, KeyPress::printScreen(), false},
    {hid::up, KeyPress::extended(scan::up), true},
    {hid::down, KeyPress::extended(scan::down), true},
    {hid::left, KeyPress::extended(scan::left), true},
    {hid::right, KeyPress::extended(scan::right), true},
    {hid::home, KeyPress::extended(pcScan::home), true},
    {hid::end, KeyPress::extended(pcScan::end), true},
    {hid::pageUp, KeyPress::extended(pcScan::pageUp), true},
    {hid::pageDown, KeyPress::extended(pcScan::pageDown), true},
    {hid::insert, KeyPress::extended(pcScan::insert), true},
    {hid::deleteKey, KeyPress::extended(pcScan::deleteKey), true},
    {hid::kpEnter, KeyPress::character(typedKey::enter), true},
}};

constexpr std::array<int, 2> shiftKeys{hid::leftShift, hid::rightShift};

// The numeric keypad types its own characters whatever the layout says; without
// Num Lock its digit and decimal keys move the cursor, as on a PC (5 does nothing).
struct KeypadEntry {
  int key;
  std::uint8_t character;
  bool needsNumLock;                       // the operator keys type without it too
  std::optional<KeyPress> withoutNumLock;  // nullopt: nothing
};

constexpr std::array<KeypadEntry, 15> keypad{{
    {hid::kp0, '0', true, KeyPress::extended(pcScan::insert)},
    {hid::kp1 + 0, '1', true, KeyPress::extended(pcScan::end)},
    {hid::kp1 + 1, '2', true, KeyPress::extended(scan::down)},
    {hid::kp1 + 2, '3', true, KeyPress::extended(pcScan::pageDown)},
    {hid::kp1 + 3, '4', true, KeyPress::extended(scan::left)},
    {hid::kp1 + 4, '5', true, std::nullopt},
    {hid::kp1 + 5, '6', true, KeyPress::extended(scan::right)},
    {hid::kp1 + 6, '7', true, KeyPress::extended(pcScan::home)},
    {hid::kp1 + 7, '8', true, KeyPress::extended(scan::up)},
    {hid::kp9, '9', true, KeyPress::extended(pcScan::pageUp)},
    {hid::kpPeriod, '.', true, KeyPress::extended(pcScan::deleteKey)},
    {hid::kpMinus, '-', false, std::nullopt},
    {hid::kpPlus, '+', false, std::nullopt},
    {hid::kpMultiply, '*', false, std::nullopt},
    {hid::kpDivide, '/', false, std::nullopt},
}};

KeyMeaning pressOf(KeyPress press, std::uint8_t keypadCharacter = 0) {
  return {KeyMeaning::Action::Press, press, keypadCharacter};
}

std::optional<KeyMeaning> fromTable(const auto& table, int key, bool repeat) {
  for (const Entry& e : table)
    if (e.key == key) return repeat && !e.repeats ? KeyMeaning{} : pressOf(e.press);
  return std::nullopt;
}

}  // namespace

KeyMeaning meaningOfKeyDown(const KeyDown& key) {
  const bool enterKey = key.virtualKey == vkey::enter || key.physical == hid::kpEnter;
  if (key.alt && enterKey)
    return key.repeat ? KeyMeaning{} : KeyMeaning{KeyMeaning::Action::ToggleFullscreen, {}, 0};
  if (auto m = fromTable(byVirtualKey, key.virtualKey, key.repeat)) return *m;
  if (auto m = fromTable(byPhysicalKey, key.physical, key.repeat)) return *m;
  for (int shift : shiftKeys)
    if (key.physical == shift) return key.repeat ? KeyMeaning{} : pressOf(KeyPress::shift());
  for (const KeypadEntry& e : keypad) {
    if (e.key != key.physical) continue;
    if (key.numLock || !e.needsNumLock) return pressOf(KeyPress::character(e.character), e.character);
    if (e.withoutNumLock) return pressOf(*e.withoutNumLock, e.character);
    return {KeyMeaning::Action::None, {}, e.character};
  }
  return {};
}

std::vector<KeyPress> pressesForText(std::string_view utf8) {
  std::vector<KeyPress> presses;
  Text text = fromUtf8(utf8);
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] >= 32 && text[i] != 127) presses.push_back(KeyPress::character(text[i]));
  return presses;
}

}  // namespace edrive
