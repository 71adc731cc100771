#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "keys/backend.h"
#include "backends/window/window_keys.h"

namespace edrive {

// The user's presses on their way from the window system to the program, in the
// order they were made.
class WindowKeyQueue {
 public:
  // A key went down, with its meaning from meaningOfKeyDown.
  void keyDown(const KeyMeaning& meaning);
  // The system typed text; a keypad key's text stands for the key's own character.
  void typed(std::string_view utf8);

  // Hands the waiting presses to the program. A Print Screen is done (by `saveShot`)
  // only where `shots` allows it and only once the presses before it have been
  // handed over at an earlier call, so that it saves the screen they lead to; the
  // presses behind it wait for it. Without a sink only a Print Screen at the head is
  // done. True when anything was done.
  bool deliver(KeySink* sink, bool shots, const std::function<void()>& saveShot);
  bool empty() const { return presses_.empty(); }
  // A press that comes from the window itself rather than a key (a close's F10).
  void press(KeyPress key) { queue(key); }

 private:
  void queue(KeyPress key);

  std::deque<KeyPress> presses_;
  // The keypad key last pressed, until the next key: its character and the press
  // its key-down made, for the text the system may send for it.
  std::uint8_t keypadCharacter_ = 0;
  std::optional<KeyPress> keypadPress_;
};

}  // namespace edrive
