// Jobs side by side: each is done once, whatever the others throw, and the failure
// reported is the first in the jobs' order, not the first to happen.

#include "plot/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace edrive::plot {
namespace {

TEST(SideBySide, EveryJobIsDoneOnceAndTheFirstFailureInOrderIsThrown) {
  struct Case {
    std::vector<int> failing;  // the jobs that throw
    std::string thrown;        // what doSideBySide throws; empty: nothing
  };
  const Case cases[] = {{{}, ""}, {{2}, "job 2"}, {{1, 3}, "job 1"}, {{3, 0}, "job 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thrown);
    std::vector<std::atomic<int>> done(4);
    std::vector<std::function<void()>> jobs;
    for (int i = 0; i < 4; ++i)
      jobs.push_back([&, i] {
        ++done[i];
        for (int f : c.failing)
          if (f == i) throw std::runtime_error("job " + std::to_string(i));
      });
    std::string thrown;
    try {
      doSideBySide(jobs);
    } catch (const std::runtime_error& e) {
      thrown = e.what();
    }
    EXPECT_EQ(thrown, c.thrown);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(done[i], 1) << i;
  }
  doSideBySide({});  // nothing to do
}

}  // namespace
}  // namespace edrive::plot
