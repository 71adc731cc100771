#include <gtest/gtest.h>

#include "support/headless_rig.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

Text extendedKey(std::uint8_t code) {
  Text t;
  t.push_back(0);
  t.push_back(code);
  return t;
}

TEST(KeyEvents, TrappedPressRunsItsHandlerAtASafePointAndSkipsTheBuffer) {
  HeadlessRig rig("F2 x");
  int runs = 0;
  rig.platform.keys.bindKey(2, [&] { ++runs; });
  rig.platform.keys.enableKey(2);
  EXPECT_TRUE(rig.platform.text.readKey().empty());  // F2 went to its handler
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rig.platform.text.readKey(), asciiText("x"));
}

TEST(KeyEvents, KeyThatIsOffReachesReadKeyAsExtendedKey) {
  HeadlessRig rig("F3 F10");
  int runs = 0;
  rig.platform.keys.bindKey(3, [&] { ++runs; });  // bound but never switched on
  EXPECT_EQ(rig.platform.text.readKey(), extendedKey(59 + 2));
  EXPECT_EQ(rig.platform.text.readKey(), extendedKey(68));
  EXPECT_EQ(runs, 0);
}

TEST(KeyEvents, HandlerThatSwitchesItsOwnKeyOffLeavesItOff) {
  HeadlessRig rig("F4 F5");
  auto& keys = rig.platform.keys;
  keys.bindKey(4, [&] { keys.disableKey(4); });
  keys.bindKey(5, [] {});
  keys.enableKey(4);
  keys.enableKey(5);
  rig.platform.text.readKey();
  rig.platform.text.readKey();
  EXPECT_EQ(keys.state(4), KeyEvents::State::Off);
  EXPECT_EQ(keys.state(5), KeyEvents::State::On);
}

TEST(KeyEvents, HandlersNestAndAPressWhileHeldWaitsForTheHoldToEnd) {
  // F6 opens a window that reads keys; F10 inside it runs at once, a second F6 only
  // after the first handler has returned.
  HeadlessRig rig("F6 F10 F6 q");
  auto& keys = rig.platform.keys;
  std::vector<std::string> log;
  int opened = 0;
  keys.bindKey(6, [&] {
    log.push_back("F6 in");
    if (++opened == 1)
      for (int i = 0; i < 2; ++i) rig.platform.text.readKey();
    EXPECT_EQ(keys.state(6), KeyEvents::State::Held);
    log.push_back("F6 out");
  });
  keys.bindKey(10, [&] { log.push_back("F10"); });
  keys.enableKey(6);
  keys.enableKey(10);
  rig.platform.text.readKey();  // delivers F6; its handler reads F10 and the second F6
  EXPECT_EQ(log, (std::vector<std::string>{"F6 in", "F10", "F6 out", "F6 in", "F6 out"}));
  EXPECT_EQ(rig.platform.text.readKey(), asciiText("q"));
}

TEST(KeyEvents, HandlerAbandonedByAnErrorLeavesNoKeyHeld) {
  HeadlessRig rig("F8");
  auto& keys = rig.platform.keys;
  keys.bindKey(8, [] { throw RuntimeError(errnum::overflow); });
  keys.enableKey(8);
  EXPECT_THROW(rig.platform.text.readKey(), RuntimeError);
  EXPECT_EQ(keys.state(8), KeyEvents::State::On);
}

TEST(KeyEvents, KeysOffScopeRestoresKeysWhenAbandoned) {
  HeadlessRig rig("");
  auto& keys = rig.platform.keys;
  keys.enableKey(1);
  keys.enableKey(2);
  try {
    KeysOffScope off(keys, {1, 2});
    EXPECT_EQ(keys.state(1), KeyEvents::State::Off);
    throw RuntimeError(errnum::overflow);
  } catch (const RuntimeError&) {
  }
  EXPECT_EQ(keys.state(1), KeyEvents::State::On);
  EXPECT_EQ(keys.state(2), KeyEvents::State::On);
}

TEST(WaitKey, ShiftEndsTheWaitAndPutsNothingIntoTheBuffer) {
  HeadlessRig rig("Shift");
  EXPECT_TRUE(rig.run([&] { rig.platform.text.waitKey(); }));
  EXPECT_TRUE(rig.platform.keyboard.empty());
}

TEST(WaitKey, KeyAlreadyWaitingDoesNotEndTheWaitAndStaysFirst) {
  HeadlessRig rig("a b");
  auto& text = rig.platform.text;
  text.idle();  // 'a' arrives before the wait
  ASSERT_FALSE(rig.platform.keyboard.empty());
  EXPECT_TRUE(rig.run([&] { text.waitKey(); }));  // ended by 'b'
  EXPECT_EQ(text.readKey(), asciiText("a"));
  EXPECT_EQ(text.readKey(), asciiText("b"));
}

TEST(WaitKey, TrappedKeyEndsTheWaitAndRunsItsHandler) {
  HeadlessRig rig("F1");
  int runs = 0;
  rig.platform.keys.bindKey(1, [&] { ++runs; });
  rig.platform.keys.enableKey(1);
  EXPECT_TRUE(rig.run([&] { rig.platform.text.waitKey(); }));
  EXPECT_EQ(runs, 1);
}

TEST(WaitKey, UsedUpScriptEndsTheProgramAtTheWait) {
  HeadlessRig rig("x");
  bool returned = rig.run([&] {
    rig.platform.text.waitKey();
    rig.platform.text.waitKey();
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(rig.exitCode, 0);
}

TEST(FlushKeys, DiscardsEveryWaitingKey) {
  HeadlessRig rig("a b c");
  auto& text = rig.platform.text;
  for (int i = 0; i < 3; ++i) text.idle();
  text.flushKeys();
  EXPECT_TRUE(rig.platform.keyboard.empty());
}

}  // namespace
}  // namespace edrive
