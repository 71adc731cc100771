/*
 * Pure timing arithmetic for the window: callers pass the current time in, and nothing here reads
 * a clock or sleeps.
 */
#include "shell/platform/window_timing.h"

#include <algorithm>

namespace edrive {

std::chrono::microseconds stepDelayTime(long passes) {
  return std::chrono::microseconds(std::max(0L, passes));
}

bool presentDue(bool changed, WindowTime lastPresent, WindowTime now) {
  return changed && now - lastPresent >= windowTiming::presentInterval;
}

int idleWaitMilliseconds(std::optional<WindowTime> deadline, WindowTime now) {
  using std::chrono::milliseconds;
  const auto longest = static_cast<int>(windowTiming::longestIdleWait.count());
  if (!deadline) return longest;
  if (*deadline <= now) return 0;
  // Rounded up so the wait does not end before the deadline: 1.2 ms left gives 2.
  const auto wait = std::chrono::ceil<milliseconds>(*deadline - now).count();
  return static_cast<int>(std::min<long long>(wait, longest));
}

WindowTime nextFrameTime(WindowTime deadline, WindowTime now) {
  WindowTime next = deadline + windowTiming::frameInterval;
  // When a whole frame was missed, counting restarts from now instead of catching up.
  return next < now ? now + windowTiming::frameInterval : next;
}

}  // namespace edrive
