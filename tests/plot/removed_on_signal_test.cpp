// The temporaries a signal removes: every one named at the time, in whichever thread
// it was made and whichever thread takes the signal; none that was let go; and none
// left by a thread that was making one as the signal came.

#include "plot/removed_on_signal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace edrive::plot {
namespace {

namespace fs = std::filesystem;

fs::path made(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) ::_exit(126);
  ::close(fd);
  return path;
}

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `child` in a child process and returns its wait status.
template <class Child>
int inChild(Child child) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    child();
    ::_exit(0);  // not reached when the signal ends it
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST(RemovedOnSignal, ASignalRemovesTheTemporariesNamedInEveryThreadAndNoOther) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    testing::TempDir dir("removed-on-signal");
    const int status = inChild([&] {
      const RemoveTemporariesOnSignals removal;
      // A temporary let go (renamed over its target, say) is no longer removed.
      { const RemovedOnSignal kept([&] { return made(dir.path / "kept"); }); }
      std::atomic<int> named{0};
      std::vector<std::thread> drawing;
      for (int i = 0; i < 3; ++i)
        drawing.emplace_back([&, i] {
          const RemovedOnSignal removed([&] { return made(dir.path / ("t" + std::to_string(i) + ".tmp")); });
          ++named;
          for (;;) ::pause();
        });
      while (named < 3) std::this_thread::yield();
      ::kill(::getpid(), signo);  // to the process: any thread may take it
      for (;;) ::pause();
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << status;
    EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{"kept"});
  }
}

// Threads make, name, remove and let go of temporaries as fast as they can while the
// signal comes: whatever each was doing then, nothing is left.
TEST(RemovedOnSignal, NoTemporaryOutlivesASignalThatComesWhileThreadsMakeThem) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    testing::TempDir dir("removed-on-signal-race");
    const int status = inChild([&] {
      const RemoveTemporariesOnSignals removal;
      std::atomic<int> going{0};
      std::vector<std::thread> drawing;
      for (int i = 0; i < 4; ++i)
        drawing.emplace_back([&, i] {
          for (long n = 0;; ++n) {
            const fs::path path = dir.path / (std::to_string(i) + "-" + std::to_string(n) + ".tmp");
            const RemovedOnSignal removed([&] { return made(path); });
            ::unlink(path.c_str());
            if (n == 0) ++going;
          }
        });
      while (going < 4) std::this_thread::yield();
      ::kill(::getpid(), SIGTERM);
      for (;;) ::pause();
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(filesIn(dir.path), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace edrive::plot
