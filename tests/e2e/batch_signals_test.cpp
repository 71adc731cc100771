// SIGTERM, SIGINT and SIGHUP end a batch at its next integration step: the runs that
// ended before are in the results directory whole, the last line on stderr says how
// many of how many were written, and the exit code is 128 + the signal. Each signal
// is sent only once the program has shown it is under way (the first run on disk, or
// the results directory made), so nothing here depends on how fast the machine is.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "record/results_directory.h"
#include "support/batch_process.h"
#include "support/programs_under_test.h"
#include "support/temp_dir.h"

namespace edrive {
namespace {

namespace fs = std::filesystem;
using Batch = testing::BatchProcess;
using testing::lastLine;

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
