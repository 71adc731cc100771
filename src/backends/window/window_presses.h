#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "backends/window/window_key_queue.h"
#include "keys/backend.h"
#include "keys/script_player.h"

namespace edrive {

// The presses a window backend hands the program: the key script's first, each at
// its safe point, then the user's, which wait while the script types. A Print
// Screen from either is done by the backend's `saveShot`.
class WindowPresses {
 public:
  explicit WindowPresses(std::vector<ScriptedPress> script) : script_(std::move(script)) {}

  bool scriptTyping() const { return !script_.usedUp(); }

  // The script's press due at this safe point, if any. True when one was made.
  template <class SaveShot>
  bool typeScripted(SafePoint where, KeySink& sink, SaveShot&& saveShot) {
    const std::optional<KeyPress> key = script_.next(where);
    if (!key) return false;
    if (key->kind == KeyPress::Kind::PrintScreen)
      saveShot();
    else
      sink.press(*key);
    return true;
  }

  // The user's presses, once the script is used up (WindowKeyQueue::deliver).
  bool deliverTyped(KeySink* sink, bool shots, const std::function<void()>& saveShot) {
    if (scriptTyping() || typed_.empty()) return false;
    return typed_.deliver(sink, shots, saveShot);
  }

  // Where the window system's keys and texts go.
  WindowKeyQueue& typed() { return typed_; }
  bool nothingTyped() const { return typed_.empty(); }

 private:
  ScriptPlayer script_;
  WindowKeyQueue typed_;
};

}  // namespace edrive
