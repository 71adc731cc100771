#pragma once

// When a window shows its picture and how long it may wait: decisions on plain
// times, so that they are testable without a display or a clock.

#include <chrono>
#include <optional>

namespace edrive {

using WindowClock = std::chrono::steady_clock;
using WindowTime = WindowClock::time_point;

namespace windowTiming {
// At most about 60 presents a second.
inline constexpr std::chrono::microseconds presentInterval{16'667};
// The intro's animation runs at about 70 frames a second.
inline constexpr std::chrono::microseconds frameInterval{14'286};
// How often the system's events are fetched while the program computes.
inline constexpr std::chrono::milliseconds eventInterval{4};
// The longest one idle call blocks: a press wakes it at once, so a long wait costs
// no response; it only bounds how often an idle program wakes (about 40 a second).
inline constexpr std::chrono::milliseconds longestIdleWait{25};
}  // namespace windowTiming

// The real time of the per-step delay of the slower calculation speeds: one
// microsecond an empty-loop pass, what such a pass took on the machines those
// speeds were chosen on. Nothing for zero or fewer passes.
std::chrono::microseconds stepDelayTime(long passes);

// The interval between presents while the program computes: presentInterval, or
// longer where a present is dear (a software renderer, a remote display), so that
// presenting takes no more than about a twentieth of the time; but at least a few
// presents a second, so that the picture still moves.
std::chrono::microseconds computingPresentInterval(std::chrono::microseconds presentCost);

// A changed picture may be shown once the interval since the last present is over.
bool presentDue(bool changed, WindowTime lastPresent, WindowTime now,
                std::chrono::microseconds interval = windowTiming::presentInterval);

// How long an idle call may block for events: until the deadline (a waiting present
// or frame), rounded up to whole milliseconds, and never longer than longestIdleWait.
int idleWaitMilliseconds(std::optional<WindowTime> deadline, WindowTime now);

// The animation frame after the one due at `deadline`, keeping the cadence; a frame
// that is late by more than a whole interval starts the cadence afresh from `now`.
WindowTime nextFrameTime(WindowTime deadline, WindowTime now);

}  // namespace edrive
