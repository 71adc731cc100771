#include "backends/window/window_key_queue.h"

namespace edrive {

namespace {

// Presses beyond these (a user hammering keys while a key script is typed) are
// dropped, as a full keyboard buffer drops them.
constexpr std::size_t capacity = 256;

}  // namespace

void WindowKeyQueue::queue(KeyPress key) {
  if (presses_.size() < capacity) presses_.push_back(key);
}

void WindowKeyQueue::keyDown(const KeyMeaning& meaning) {
  keypadCharacter_ = meaning.keypadCharacter;
  keypadPress_.reset();
  if (meaning.action != KeyMeaning::Action::Press) return;
  queue(meaning.press);
  keypadPress_ = meaning.press;
}

void WindowKeyQueue::typed(std::string_view utf8) {
  if (keypadCharacter_ != 0) {
    // The system typed for a keypad key, so the key typed rather than moved the
    // cursor (the system knows the state of Num Lock best): its own character, in
    // place of what the key-down made of it while that still waits here.
    const KeyPress own = KeyPress::character(keypadCharacter_);
    keypadCharacter_ = 0;
    if (!keypadPress_)
      queue(own);
    else if (!presses_.empty() && presses_.back() == *keypadPress_)
      presses_.back() = own;
    keypadPress_.reset();
    return;
  }
  for (KeyPress p : pressesForText(utf8)) queue(p);
}

bool WindowKeyQueue::deliver(KeySink* sink, bool shots, const std::function<void()>& saveShot) {
  bool pressed = false;
  bool done = false;
  while (!presses_.empty()) {
    const KeyPress key = presses_.front();
    if (key.kind == KeyPress::Kind::PrintScreen) {
      if (!shots || pressed) break;
      presses_.pop_front();
      saveShot();
    } else {
      if (!sink) break;
      presses_.pop_front();
      sink->press(key);
      pressed = true;
    }
    done = true;
  }
  return done;
}

}  // namespace edrive
