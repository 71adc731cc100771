#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "keys/backend.h"
#include "text/cp866.h"
#include "keys/key_events.h"

namespace edrive {

// The keyboard buffer: every press that is not trapped waits here, oldest first.
class Keyboard : public KeySink {
 public:
  explicit Keyboard(KeyEvents& events) : events_(events) {}

  void press(KeyPress key) override;
  // The key text of the oldest waiting key, or the empty text.
  Text take();
  // Empties the buffer; what was in it, oldest first.
  std::deque<Text> clear() { return std::exchange(buffer_, {}); }
  bool empty() const { return buffer_.empty(); }
  // Counts every press, trapped or not, Shift included: what ends a wait.
  std::uint64_t pressCount() const { return presses_; }
  // What Print Screen does on this platform (the backend sets it).
  void onPrintScreen(std::function<void()> action) { printScreen_ = std::move(action); }

 private:
  KeyEvents& events_;
  std::deque<Text> buffer_;
  std::uint64_t presses_ = 0;
  std::function<void()> printScreen_;
};

}  // namespace edrive
