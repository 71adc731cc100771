/*
 * Checks the progress report of a batch: the wording made by progressLine, and when BatchProgress
 * writes it to a stream. Times are passed in as arguments, so no test has to wait.
 */
#include "shell/batch_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace edrive {
namespace {

TEST(BatchProgress, TellsDoneOfTotalTheRateAndTheTimeLeft) {
  struct Case {
    std::size_t done, total;
    double seconds;
    const char* line;
  };
  // For 1200 of 10000 in 1.5 s the rate is 800 and the rest takes 8800/800 = 11 s. In the hours
  // case 99999 s becomes 27 h 46 min, with the odd seconds dropped. A finished batch shows no time
  // left.
  const Case cases[] = {
      {0, 10000, 0.0, "0 of 10000 runs"},  // nothing to take a rate from yet
      {0, 10000, 3.0, "0 of 10000 runs"},
      {1200, 10000, 1.5, "1200 of 10000 runs, 800 a second, 11 s left"},
      {3, 10, 2.0, "3 of 10 runs, 1.5 a second, 5 s left"},
      {100, 10000, 10.0, "100 of 10000 runs, 10 a second, 16 min 30 s left"},
      {1, 100000, 1.0, "1 of 100000 runs, 1 a second, 27 h 46 min left"},
      {10, 10, 4.0, "10 of 10 runs, 2.5 a second"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(progressLine(c.done, c.total, c.seconds), c.line) << c.done << " of " << c.total << " in " << c.seconds;
}

TEST(BatchProgress, DrawsInPlaceAFewTimesASecondOnlyOnATerminal) {
  const auto t0 = BatchProgress::Clock::now();
  std::ostringstream file;
  BatchProgress quiet(file, false, "tulem-98", 10);
  quiet.update(1, t0);
  quiet.clear();
  EXPECT_EQ(file.str(), "");

  std::ostringstream terminal;
  BatchProgress shown(terminal, true, "tulem-98", 10);
  shown.update(1, t0);
  const std::string first = terminal.str();
  EXPECT_EQ(first.substr(0, 23), "\rtulem-98: 1 of 10 runs");
  EXPECT_EQ(first.substr(first.size() - 3), "\x1b[K");
  shown.update(2, t0 + std::chrono::milliseconds(100));  // too soon
  EXPECT_EQ(terminal.str(), first);
  shown.update(3, t0 + std::chrono::milliseconds(300));
  // The search starts behind the first drawing, so only newly written text can match.
  EXPECT_NE(terminal.str().find("\rtulem-98: 3 of 10 runs", first.size()), std::string::npos);
  shown.clear();
  EXPECT_EQ(terminal.str().substr(terminal.str().size() - 4), "\r\x1b[K");
}

}  // namespace
}  // namespace edrive
