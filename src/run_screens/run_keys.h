#pragma once

// The function keys of the running calculation and of the result view.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "keys/key_events.h"
#include "keys/key_names.h"

namespace edrive {

struct DriveProgram;

inline constexpr std::initializer_list<int> runKeys = {functionKey::f5, functionKey::f6, functionKey::f8};
inline constexpr std::initializer_list<int> resultViewKeys = {functionKey::f1, functionKey::f5, functionKey::f6, functionKey::f7, functionKey::f8, functionKey::f9};

// F5 finish (once), F6 the calculation-speed window, F8 the other view; switched on.
void armRunKeys(DriveProgram& program);

// F1 help, F5 continue, F6 calculation speed, F7 black and white, F8 listing,
// F9 back to the parameters; switched on.
void armResultViewKeys(DriveProgram& program);

// Switches the keys off when the scope is left, also when an error abandons it, so
// that no handler of the calculation stays live in the parameter menu.
class KeysOffOnExit {
 public:
  KeysOffOnExit(KeyEvents& events, std::initializer_list<int> keys) : events_(events) {
    for (int n : keys)
      if (count_ < keys_.size()) keys_[count_++] = n;
  }
  ~KeysOffOnExit() {
    for (std::size_t i = 0; i < count_; ++i) events_.disableKey(keys_[i]);
  }
  KeysOffOnExit(const KeysOffOnExit&) = delete;
  KeysOffOnExit& operator=(const KeysOffOnExit&) = delete;

 private:
  KeyEvents& events_;
  std::array<int, 10> keys_{};
  std::size_t count_ = 0;
};

}  // namespace edrive
