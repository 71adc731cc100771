/*
 * Translates a browser keydown into a KeyDown and into the text it types. The physical key comes
 * from the event's code; the virtual key comes from its key, with the physical usage as fallback.
 * Both results keep no state, and both rely on characterCount to tell a typed character from a key
 * name such as "End".
 */
#include "backends/window/dom_keys.h"

#include <array>

namespace edrive {

namespace {

struct CodeEntry {
  std::string_view code;
  int usage;
};

// The size is written out, so a new entry has to raise it as well.
constexpr std::array<CodeEntry, 30> namedCodes{{
    {"Enter", hid::enter},         {"Escape", hid::escape},       {"Backspace", hid::backspace},
    {"Tab", hid::tab},             {"PrintScreen", hid::printScreen}, {"Insert", hid::insert},
    {"Home", hid::home},           {"PageUp", hid::pageUp},       {"Delete", hid::deleteKey},
    {"End", hid::end},             {"PageDown", hid::pageDown},   {"ArrowRight", hid::right},
    {"ArrowLeft", hid::left},      {"ArrowDown", hid::down},      {"ArrowUp", hid::up},
    {"NumpadDivide", hid::kpDivide}, {"NumpadMultiply", hid::kpMultiply}, {"NumpadSubtract", hid::kpMinus},
    {"NumpadAdd", hid::kpPlus},    {"NumpadEnter", hid::kpEnter}, {"Numpad0", hid::kp0},
    {"NumpadDecimal", hid::kpPeriod}, {"ShiftLeft", hid::leftShift}, {"ShiftRight", hid::rightShift},
    {"Space", 44},                 {"Minus", 45},                 {"Equal", 46},
    {"Period", 55},                {"Comma", 54},                 {"Slash", 56},
}};

// The number of UTF-8 characters of a text, up to 2.
int characterCount(std::string_view utf8) {
  // Continuation bytes (10xxxxxx) are skipped, so the two bytes of "ф" count as 1; "End" stops the
  // loop at 2.
  int count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++count > 1) break;
  return count;
}

int digitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

int hidUsageOfDomCode(std::string_view code) {
  for (const CodeEntry& e : namedCodes)
    if (e.code == code) return e.usage;
  // F1…F12.
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    // A non-digit counts as -1, so "F1x" would give 10 - 1 = 9 and pass for F9; hence each digit
    // is checked besides the range.
    const int n = code.size() == 2 ? digitOf(code[1]) : digitOf(code[1]) * 10 + digitOf(code[2]);
    if (digitOf(code[1]) >= 0 && (code.size() == 2 || digitOf(code[2]) >= 0) && n >= 1 && n <= 12)
      return hid::f1 + n - 1;
  }
  // Numpad1…Numpad9.
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && digitOf(code[6]) >= 1) return hid::kp1 + digitOf(code[6]) - 1;
  // KeyA…KeyZ are 4…29, Digit1…Digit9 and Digit0 30…39.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return 4 + code[3] - 'A';
  // The zero follows the nine: Digit1 is 30, Digit9 is 38, Digit0 is 39.
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && digitOf(code[5]) >= 0)
    return code[5] == '0' ? 39 : 30 + digitOf(code[5]) - 1;
  return 0;
}

KeyDown keyDownOfDomEvent(const DomKeyEvent& event) {
  KeyDown down;
  down.physical = hidUsageOfDomCode(event.code);
  // Named keys go first. A single character outside ASCII gives 0, while other names, and an empty
  // key, fall back to the physical usage.
  if (event.key == "Enter")
    down.virtualKey = vkey::enter;
  else if (event.key == "Escape")
    down.virtualKey = vkey::escape;
  else if (event.key == "Backspace")
    down.virtualKey = vkey::backspace;
  else if (event.key == "Tab")
    down.virtualKey = vkey::tab;
  else if (characterCount(event.key) == 1)
    down.virtualKey = static_cast<unsigned char>(event.key[0]) < 0x80 ? event.key[0] : 0;
  else
    down.virtualKey = vkey::fromHid(down.physical);
  down.alt = event.alt;
  down.numLock = event.numLock;
  down.repeat = event.repeat;
  return down;
}

std::string typedTextOfDomEvent(const DomKeyEvent& event) {
  // AltGr can be reported as control plus alt, so altGraph overrides them; otherwise characters
  // typed with it would be lost.
  if ((event.control || event.meta || event.alt) && !event.altGraph) return {};
  if (characterCount(event.key) != 1) return {};
  return std::string(event.key);
}

}  // namespace edrive
