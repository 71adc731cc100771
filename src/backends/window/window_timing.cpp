/*
 * Works out delays, present intervals and frame deadlines from the times passed in, keeping no
 * state between calls.
 */
#include "backends/window/window_timing.h"

#include <algorithm>

namespace edrive {

std::chrono::microseconds stepDelayTime(long passes) {
  return std::chrono::microseconds(std::max(0L, passes));
}

std::chrono::microseconds computingPresentInterval(std::chrono::microseconds presentCost) {
  using std::chrono::microseconds;
  constexpr int shareOfTime = 20;  // presenting gets one part in twenty
  constexpr microseconds longest{250'000};
  // A present of 2 ms gives 38 ms; one of 20 ms would give 380 ms and is held to 250 ms.
  const microseconds budgeted = presentCost * (shareOfTime - 1);
  return std::clamp(budgeted, microseconds(windowTiming::presentInterval), longest);
}

bool presentDue(bool changed, WindowTime lastPresent, WindowTime now, std::chrono::microseconds interval) {
  return changed && now - lastPresent >= interval;
}

int idleWaitMilliseconds(std::optional<WindowTime> deadline, WindowTime now) {
  using std::chrono::milliseconds;
  const auto longest = static_cast<int>(windowTiming::longestIdleWait.count());
  if (!deadline) return longest;
  if (*deadline <= now) return 0;
  // Rounding down would turn the last 0.3 ms into a wait of 0 with the deadline still ahead.
  const auto wait = std::chrono::ceil<milliseconds>(*deadline - now).count();
  return static_cast<int>(std::min<long long>(wait, longest));
}

WindowTime nextFrameTime(WindowTime deadline, WindowTime now) {
  WindowTime next = deadline + windowTiming::frameInterval;
  // With a deadline at 0 ms, now = 10 ms gives 14.286 ms, but now = 20 ms gives 34.286 ms.
  return next < now ? now + windowTiming::frameInterval : next;
}

}  // namespace edrive
