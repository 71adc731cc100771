#include "keys/end_signals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/headless_rig.h"

namespace edrive {
namespace {

// A run loop in miniature: a step, its trace row, the safe point of the pass.
TEST(EndOnSignals, EachSignalEndsAtTheNextSafePointAfterTheStepInProgress) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    HeadlessRig rig("~1000000 Shift");
    const EndOnSignals endOnSignals;
    std::string trace;
    int steps = 0;
    EXPECT_FALSE(rig.run([&] {
      for (int pass = 1; pass <= 100; ++pass) {
        ++steps;
        if (pass == 5) ::raise(signo);  // comes in the middle of the step
        trace += std::to_string(pass) + ",row\n";
        rig.platform.text.flushKeys();
      }
    }));
    EXPECT_EQ(rig.exitCode, 128 + signo);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(trace, "1,row\n2,row\n3,row\n4,row\n5,row\n");
  }
}

TEST(EndOnSignals, EveryKindOfSafePointActs) {
  HeadlessRig rig("~1000000 Shift");
  const EndOnSignals endOnSignals;
  const std::function<void()> safePoints[] = {
      [&] { rig.platform.text.readKey(); }, [&] { rig.platform.text.waitKey(); },
      [&] { rig.platform.text.flushKeys(); }, [&] { rig.platform.text.idle(); },
      [&] { rig.platform.keys.dispatchKeyEvents(); }};
  for (const auto& safePoint : safePoints) {
    ::raise(SIGTERM);
    EXPECT_FALSE(rig.run(safePoint));
    EXPECT_EQ(rig.exitCode, 128 + SIGTERM);
    EXPECT_EQ(caughtSignal(), 0);
  }
}

// Work between two safe points, such as a save, is never cut short.
TEST(EndOnSignals, ASaveInProgressCompletes) {
  auto dir = std::filesystem::temp_directory_path() / ("edrive-signal-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  PlatformSettings settings;
  settings.drives.emplace_back('E', dir);
  HeadlessRig rig("~1000000 Shift", settings);
  const EndOnSignals endOnSignals;
  EXPECT_FALSE(rig.run([&] {
    TextFile& file = rig.platform.file;
    file.openForWrite("E:\\TULEM.DAT");
    for (int i = 1; i <= 70; ++i) {
      if (i == 10) ::raise(SIGINT);
      file.writeValue(i);
    }
    file.closeFile();
    rig.platform.text.readKey();
    ADD_FAILURE() << "went on past the safe point";
  }));
  EXPECT_EQ(rig.exitCode, 128 + SIGINT);
  std::ifstream in(dir / "TULEM.DAT", std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content.substr(content.size() - 6), " 70 \r\n");
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 70);
  std::filesystem::remove_all(dir);
}

// nohup and background jobs ignore signals for the program; that stays so.
TEST(EndOnSignals, ASignalIgnoredAtTheStartStaysIgnoredAndHandlersAreRestored) {
  struct sigaction before {};
  ::sigaction(SIGHUP, nullptr, &before);
  std::signal(SIGHUP, SIG_IGN);
  {
    const EndOnSignals endOnSignals;
    ::raise(SIGHUP);
    EXPECT_EQ(caughtSignal(), 0);
  }
  struct sigaction after {};
  ::sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  ::sigaction(SIGHUP, &before, nullptr);
  {
    const EndOnSignals endOnSignals;
  }
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace edrive
