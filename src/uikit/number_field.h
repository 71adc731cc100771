#pragma once

// The editor every typed number goes through.

#include <array>
#include <span>

#include "keys/key_names.h"
#include "text/cp866.h"
#include "uikit/ui_context.h"

namespace edrive {

// The function keys kasin-98 switches off while a number is typed (tulem-98
// switches none; its handlers may run between two keystrokes).
inline constexpr std::array<int, 6> numberFieldLockedKeys = {functionKey::f1, functionKey::f2, functionKey::f3, functionKey::f4, functionKey::f6, functionKey::f10};

// Writes "?" at (row, column) and takes the typing at column + 2: at most
// maxIntegerDigits digits before the point and maxDecimals after it, one leading
// minus, one point (typed as '.' or ','; shown and kept as '.'), Backspace removing the last character. Returns the typed
// value on Enter, `current` on Esc or on Enter with nothing typed. The keys in
// `keysOff` are switched off while it runs and all switched on when it ends,
// also when an error abandons it. The colour is not changed.
double numberField(UiContext& ui, int row, int column, double current, int maxIntegerDigits,
                   int maxDecimals, std::span<const int> keysOff = {});

// The editing state of one field: what has been typed and its bookkeeping.
struct NumberEntry {
  int maxIntegerDigits = 5;
  int maxDecimals = 5;
  Text text;
  bool pointTyped = false;
  bool minusTyped = false;
  int integerDigits = 0;

  // Takes one typed character; true when it was accepted and appended (a ',' as '.').
  bool type(unsigned char c);
  // Removes the last character, keeping the flags and the digit count exact.
  void backspace();
  // The value of the text: a lone "-", "." or "-." give 0; "7." gives 7.
  double value() const;
};

}  // namespace edrive
