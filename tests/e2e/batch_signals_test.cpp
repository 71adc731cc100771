// SIGTERM, SIGINT and SIGHUP end a batch at its next integration step: the runs that
// ended before are in the results directory whole, the last line on stderr says how
// many of how many were written, and the exit code is 128 + the signal. Each signal
// is sent only once the program has shown it is under way (the first run on disk, or
// the results directory made), so nothing here depends on how fast the machine is.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "record/results_directory.h"
#include "support/programs_under_test.h"
#include "support/temp_dir.h"

namespace edrive {
namespace {

namespace fs = std::filesystem;

// A batch started without a shell (which would ignore SIGINT in a background job),
// its stdout and stderr read through pipes.
class Batch {
 public:
  explicit Batch(std::vector<std::string> args) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]);
      ::close(err[0]);
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(EDRIVE_TULEM_EXE));
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(EDRIVE_TULEM_EXE, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
  }
  ~Batch() {
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  // Blocks until stdout has something: a run's summary comes once it is on disk.
  bool firstOutput() {
    char c;
    ssize_t n;
    while ((n = ::read(out_, &c, 1)) < 0 && errno == EINTR) {
    }
    return n == 1;
  }
  // Signals, then reads stdout and stderr to their ends and waits for the exit code
  // (-1 when killed, not exited).
  int end(int signo, std::string& stderrText) {
    ::kill(pid_, signo);
    std::string ignored;
    drainBoth(stderrText, ignored);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid() const { return pid_; }

 private:
  // Both pipes read as their data comes, so that the program never blocks on a full one.
  void drainBoth(std::string& errText, std::string& outText) {
    struct pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      for (pollfd& f : fds) {
        if (f.fd < 0 || !(f.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          f.fd = -1;
          --open;
          continue;
        }
        (f.fd == err_ ? errText : outText).append(buf, static_cast<std::size_t>(n));
      }
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

std::string lastLine(const std::string& text) {
  const std::size_t end = text.size() && text.back() == '\n' ? text.size() - 1 : text.size();
  const std::size_t start = text.rfind('\n', end ? end - 1 : 0);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

TEST(BatchSignals, ASweepEndsWithTheRunsThatEndedWrittenWhole) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    testing::TempDir dir("batch-signal");
    const fs::path results = dir / "r";
    // 100010 runs: far more than can end before the signal.
    Batch batch({"--batch", "--example", "--results", results.string(), "--set", "ratedVoltage=200:210:0.001", "--set",
               "staticTorque=100:109:1"});
    ASSERT_GT(batch.pid(), 0);
    ASSERT_TRUE(batch.firstOutput());
    std::string err;
    EXPECT_EQ(batch.end(signo, err), 128 + signo) << err;

    const auto runs = record::readResults(results);
    ASSERT_GE(runs.size(), 1u);
    ASSERT_LT(runs.size(), 100010u);
    for (const record::RunRecord& run : runs) {
      EXPECT_EQ(run.outcome, Outcome::completed) << run.run;
      EXPECT_GT(run.samples.rowCount(), 100u) << run.run;
    }
    const char* name = signo == SIGTERM ? "SIGTERM" : signo == SIGINT ? "SIGINT" : "SIGHUP";
    EXPECT_EQ(lastLine(err), "tulem-98: ended by " + std::string(name) + ": " + std::to_string(runs.size()) +
                                 " of 100010 runs written to " + results.string());
    EXPECT_FALSE(fs::exists(results / "plot.svg"));  // a stopped batch draws nothing
  }
}

// One run of some minutes (a step of 10 ns) ends at its next step, written nowhere.
TEST(BatchSignals, ALongRunEndsAtItsNextStep) {
  testing::TempDir dir("batch-signal-long");
  const fs::path results = dir / "r";
  Batch batch({"--batch", "--example", "--results", results.string(), "--set", "integrationStep=0.00000001"});
  ASSERT_GT(batch.pid(), 0);
  // The directory is made after the signals are caught, before the run starts.
  while (!fs::exists(results / "runs.csv")) ::usleep(10000);
  std::string err;
  EXPECT_EQ(batch.end(SIGINT, err), 130) << err;
  EXPECT_EQ(lastLine(err), "tulem-98: ended by SIGINT: 0 of 1 runs written to " + results.string());
  EXPECT_TRUE(record::readResults(results).empty());
}

// Long runs of a sweep, side by side in vector lanes where the processor has them,
// end at their next step too, not at the end of their group.
TEST(BatchSignals, LongRunsOfASweepEndAtTheirNextStep) {
  testing::TempDir dir("batch-signal-lanes");
  const fs::path results = dir / "r";
  Batch batch({"--batch", "--example", "--results", results.string(), "--set",
               "integrationStep=0.00000001,0.000000011,0.000000012,0.000000013"});
  ASSERT_GT(batch.pid(), 0);
  while (!fs::exists(results / "runs.csv")) ::usleep(10000);
  std::string err;
  EXPECT_EQ(batch.end(SIGTERM, err), 143) << err;
  EXPECT_EQ(lastLine(err), "tulem-98: ended by SIGTERM: 0 of 4 runs written to " + results.string());
}

// A sweep of more than 1000 runs says how many before the first; a smaller one says
// nothing of it (and with stderr not a terminal, no progress either).
TEST(BatchSignals, ALargeSweepTellsItsSizeFirst) {
  struct Case {
    const char* set;
    std::string stderrText;
  };
  const Case cases[] = {
      {"ratedVoltage=200:209.99:0.01", ""},
      {"ratedVoltage=200:210:0.01", "tulem-98: 1001 runs\n"},
  };
  for (const Case& c : cases) {
    Batch batch({"--batch", "--example", "--set", c.set});
    ASSERT_GT(batch.pid(), 0);
    std::string err;
    EXPECT_EQ(batch.end(0, err), 0) << err;  // signal 0: only waits
    EXPECT_EQ(err, c.stderrText) << c.set;
  }
}

}  // namespace
}  // namespace edrive
