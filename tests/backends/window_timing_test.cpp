#include <gtest/gtest.h>

#include "backends/window/window_timing.h"

namespace edrive {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

WindowTime at(microseconds t) { return WindowTime{} + t; }

TEST(WindowTiming, StepDelayIsAMicrosecondAPass) {
  const std::pair<long, microseconds> cases[] = {
      {0, microseconds(0)},         {-5, microseconds(0)},         {300, microseconds(300)},
      {500, microseconds(500)},     {30000, microseconds(30000)},
  };
  for (const auto& [passes, expected] : cases) EXPECT_EQ(stepDelayTime(passes), expected) << passes;
}

TEST(WindowTiming, PresentsAtMostSixtyTimesASecondAndOnlyChanges) {
  struct Case {
    bool changed;
    microseconds sinceLast;
    bool expected;
  };
  const Case cases[] = {
      {true, microseconds(16'667), true},   {true, microseconds(16'666), false},
      {true, microseconds(0), false},       {true, milliseconds(500), true},
      {false, milliseconds(500), false},
  };
  const WindowTime last = at(milliseconds(1000));
  for (const Case& c : cases)
    EXPECT_EQ(presentDue(c.changed, last, last + c.sinceLast), c.expected)
        << "changed " << c.changed << " after " << c.sinceLast.count() << " us";
}

TEST(WindowTiming, ADearPresentIsMadeRarerWhileTheProgramComputes) {
  const std::pair<microseconds, microseconds> cases[] = {
      {microseconds(0), microseconds(16'667)},       // nothing measured yet
      {microseconds(300), microseconds(16'667)},     // a graphics card: the full rate
      {microseconds(1'000), microseconds(19'000)},
      {microseconds(7'000), microseconds(133'000)},  // software rendering to a bare X server
      {microseconds(40'000), microseconds(250'000)}, // still four a second
  };
  for (const auto& [cost, expected] : cases)
    EXPECT_EQ(computingPresentInterval(cost), expected) << cost.count() << " us a present";
  // The interval decides.
  const WindowTime last = at(milliseconds(1000));
  EXPECT_FALSE(presentDue(true, last, last + milliseconds(100), microseconds(133'000)));
  EXPECT_TRUE(presentDue(true, last, last + milliseconds(133), microseconds(133'000)));
}

TEST(WindowTiming, IdleBlocksUntilTheDeadlineAndNoMoreThanAFewMilliseconds) {
  struct Case {
    std::optional<microseconds> deadlineIn;
    int expected;
  };
  const Case cases[] = {
      {std::nullopt, 25},                // nothing waits: the longest wait
      {microseconds(40'000), 25},        // a present far off: still the longest
      {microseconds(16'000), 16},
      {microseconds(5'000), 5},
      {microseconds(4'200), 5},          // rounded up, so that it is not woken too early
      {microseconds(1), 1},
      {microseconds(0), 0},              // due now: no waiting
      {microseconds(-3'000), 0},         // overdue
  };
  const WindowTime now = at(milliseconds(1000));
  for (const Case& c : cases) {
    std::optional<WindowTime> deadline;
    if (c.deadlineIn) deadline = now + *c.deadlineIn;
    EXPECT_EQ(idleWaitMilliseconds(deadline, now), c.expected)
        << (c.deadlineIn ? std::to_string(c.deadlineIn->count()) + " us" : "none");
  }
}

TEST(WindowTiming, FramesKeepTheirCadenceUnlessLateByAWholeFrame) {
  const WindowTime due = at(milliseconds(1000));
  const microseconds frame = windowTiming::frameInterval;
  // On time or a little late: the next frame is one interval after the one due.
  EXPECT_EQ(nextFrameTime(due, due), due + frame);
  EXPECT_EQ(nextFrameTime(due, due + frame / 2), due + frame);
  EXPECT_EQ(nextFrameTime(due, due + frame), due + frame);
  // Late by more: no burst of frames to catch up, a fresh start from now.
  EXPECT_EQ(nextFrameTime(due, due + 3 * frame), due + 4 * frame);
  EXPECT_EQ(nextFrameTime(due, due + frame + microseconds(1)), due + 2 * frame + microseconds(1));
  // About 70 frames a second.
  EXPECT_NEAR(1e6 / static_cast<double>(frame.count()), 70.0, 0.1);
}

}  // namespace
}  // namespace edrive
