#pragma once

// What a browser's keydown event means, in the terms of the window's key table:
// KeyboardEvent.code names where the key sits (the same under every layout),
// KeyboardEvent.key what the layout makes of it.

#include <string>
#include <string_view>

#include "backends/window/window_keys.h"

namespace edrive {

struct DomKeyEvent {
  std::string_view code;  // "KeyA", "F5", "Numpad1", ...
  std::string_view key;   // "a", "ф", "Enter", "End", ...
  bool alt = false;
  bool altGraph = false;
  bool control = false;
  bool meta = false;
  bool numLock = false;
  bool repeat = false;
};

// The USB usage code of a KeyboardEvent.code; 0 for a key the programs do not know.
int hidUsageOfDomCode(std::string_view code);

// The key-down of the window's key table.
KeyDown keyDownOfDomEvent(const DomKeyEvent& event);

// The text the key types (UTF-8): its `key` when that is one character and no
// command modifier is held; empty otherwise.
std::string typedTextOfDomEvent(const DomKeyEvent& event);

}  // namespace edrive
