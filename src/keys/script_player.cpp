/*
 * Releases scripted presses in order, at most one per safe point.
 */
#include "keys/script_player.h"

namespace edrive {

std::optional<KeyPress> ScriptPlayer::next(SafePoint where) {
  ++safePoints_;
  if (usedUp()) return std::nullopt;
  // Counts this call too, so ~1 is due at the very next safe point.
  ++sinceLast_;
  const ScriptedPress& p = presses_[index_];
  bool due = p.delay > 0 ? sinceLast_ >= p.delay
                         : (where == SafePoint::ReadKey || where == SafePoint::WaitKey ||
                            where == SafePoint::Idle);
  if (!due) return std::nullopt;
  ++index_;
  sinceLast_ = 0;
  return p.key;
}

}  // namespace edrive
