#include "keys/key_events.h"

#include "keys/backend.h"
#include "keys/end_signals.h"

namespace edrive {

void KeyEvents::bindKey(int n, Handler handler) {
  if (valid(n)) keys_[static_cast<std::size_t>(n)].handler = std::move(handler);
}

void KeyEvents::enableKey(int n) {
  if (valid(n)) keys_[static_cast<std::size_t>(n)].state = State::On;
}

void KeyEvents::disableKey(int n) {
  if (!valid(n)) return;
  auto& key = keys_[static_cast<std::size_t>(n)];
  key.state = State::Off;
  key.pending = false;
}

KeyEvents::State KeyEvents::state(int n) const {
  return valid(n) ? keys_[static_cast<std::size_t>(n)].state : State::Off;
}

bool KeyEvents::press(int n) {
  if (!valid(n)) return false;
  auto& key = keys_[static_cast<std::size_t>(n)];
  if (key.state == State::Off) return false;
  key.pending = true;  // while held: remembered until the hold ends
  marked_ = true;
  return true;
}

bool KeyEvents::anyPending() const {
  if (!marked_) return false;
  for (int n = 1; n <= 10; ++n) {
    const auto& key = keys_[static_cast<std::size_t>(n)];
    if (key.pending && key.state == State::On) return true;
  }
  return false;
}

void KeyEvents::clearPending() {
  for (auto& key : keys_) key.pending = false;
  marked_ = false;
}

void KeyEvents::dispatchKeyEvents() {
  endIfSignalled();
  if (backend_ && sink_) backend_->poll(SafePoint::Dispatch, *sink_);
  runPendingHandlers();
}

namespace {

// Ends the hold of a key when its handler returns or is abandoned by an error.
class HoldScope {
 public:
  explicit HoldScope(KeyEvents::State& state) : state_(state) { state_ = KeyEvents::State::Held; }
  ~HoldScope() {
    if (state_ == KeyEvents::State::Held) state_ = KeyEvents::State::On;
  }
  HoldScope(const HoldScope&) = delete;
  HoldScope& operator=(const HoldScope&) = delete;

 private:
  KeyEvents::State& state_;
};

}  // namespace

void KeyEvents::runPendingHandlers() {
  // The run loop comes here at every step: nothing to do is the usual case.
  if (!marked_) return;
  // Rescan after every handler: it may have pressed, bound or switched keys.
  for (bool ran = true; ran;) {
    ran = false;
    for (int n = 1; n <= 10; ++n) {
      auto& key = keys_[static_cast<std::size_t>(n)];
      if (!key.pending || key.state != State::On) continue;
      key.pending = false;
      ran = true;
      if (key.handler) {
        Handler handler = key.handler;  // the handler may rebind its own key
        HoldScope hold(key.state);
        handler();
      }
      break;
    }
  }
  // A press kept while its key is held, or left by an abandoned handler, stays marked.
  marked_ = false;
  for (const auto& key : keys_) marked_ = marked_ || key.pending;
}

KeysOffScope::KeysOffScope(KeyEvents& events, std::initializer_list<int> keys)
    : events_(events), keys_(keys) {
  for (int n : keys_) events_.disableKey(n);
}

KeysOffScope::~KeysOffScope() {
  for (int n : keys_) events_.enableKey(n);
}

}  // namespace edrive
