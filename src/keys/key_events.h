#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace edrive {

class Backend;

// The trap table of the function keys F1…F10. A press of a key that is on becomes
// a pending event; handlers run only at safe points, on the program thread.
class KeyEvents {
 public:
  using Handler = std::function<void()>;
  enum class State { Off, On, Held };

  void bindKey(int n, Handler handler);
  void enableKey(int n);
  void disableKey(int n);
  State state(int n) const;

  // A press of key n from the keyboard: true when trapped (pending or remembered),
  // false when the key is off and the press goes to the buffer as an extended key.
  bool press(int n);
  bool anyPending() const;
  // Forgets every pending press (the error trap abandons pending handlers).
  void clearPending();

  // Runs the handlers of the pending presses: the safe point of the run loop.
  void dispatchKeyEvents();
  // Lets the backend deliver presses due at this safe point before the dispatch.
  void attach(Backend* backend, class KeySink* sink) { backend_ = backend; sink_ = sink; }
  void runPendingHandlers();

 private:
  struct Entry {
    Handler handler;
    State state = State::Off;
    bool pending = false;
  };
  static bool valid(int n) { return n >= 1 && n <= 10; }
  std::array<Entry, 11> keys_{};
  Backend* backend_ = nullptr;
  KeySink* sink_ = nullptr;
  bool marked_ = false;  // some key may be pending: false only when none is
};

// Switches keys off for a scope and on again when it is left, also when an error
// abandons it, so that no key stays stuck.
class KeysOffScope {
 public:
  KeysOffScope(KeyEvents& events, std::initializer_list<int> keys);
  ~KeysOffScope();
  KeysOffScope(const KeysOffScope&) = delete;
  KeysOffScope& operator=(const KeysOffScope&) = delete;

 private:
  KeyEvents& events_;
  std::vector<int> keys_;
};

}  // namespace edrive
