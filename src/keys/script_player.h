#pragma once

#include <optional>
#include <vector>

#include "keys/backend.h"
#include "keys/key_script.h"

namespace edrive {

// Decides at which safe point each scripted press lands. A press without a delay
// comes at the next readKey, waitKey or idle; one with ~N comes at the Nth safe
// point of any kind after the previous press.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptedPress> presses) : presses_(std::move(presses)) {}

  std::optional<KeyPress> next(SafePoint where);
  bool usedUp() const { return index_ >= presses_.size(); }
  // Presses made so far, and in all.
  std::size_t pressesMade() const { return index_; }
  std::size_t pressCount() const { return presses_.size(); }
  // Safe points seen so far (the intro's frame count in a headless run).
  long safePoints() const { return safePoints_; }

 private:
  std::vector<ScriptedPress> presses_;
  std::size_t index_ = 0;
  long sinceLast_ = 0;
  long safePoints_ = 0;
};

}  // namespace edrive
