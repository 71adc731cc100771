/*
 * Checks how plotted runs are told apart: legendItems must list what differs among numbered
 * fixture runs, and lineStyle must give each of the first 24 a look of its own.
 */
#include "plot/legend_text.h"

#include <gtest/gtest.h>

#include "plot/line_styles.h"
#include "record/run_fixtures.h"

namespace edrive::plot {
namespace {

// Numbers the runs from 1 in the order given, since size() is read before the push. The records
// are taken by value so that they can be moved into the runs.
std::vector<PlotRun> numbered(std::vector<record::RunRecord> records) {
  std::vector<PlotRun> runs;
  for (auto& r : records) runs.push_back({static_cast<int>(runs.size()) + 1, "dir/1", std::move(r)});
  return runs;
}

TEST(LegendText, NamesWhatDiffersBetweenTheRuns) {
  using Items = std::vector<std::vector<std::string>>;
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::seriesRun(0.5)})),
            (Items{{"1:", "R1 = 0.92 Ω"}, {"2:", "R1 = 0.5 Ω"}}));
  // Nothing differs: the runs are told apart by their numbers only.
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::seriesRun(0.92)})),
            (Items{{"1:"}, {"2:"}}));
  auto noLabel = testing::seriesRun(0.3);
  // The value makes this entry differ, and with label and unit empty the legend has to fall back
  // on the entry's name: integrationStep = 2e-05 instead of h = 0.002 s.
  noLabel.entries[3].value = 2e-5;
  noLabel.entries[3].label.clear();
  noLabel.entries[3].unit.clear();
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.3), noLabel, testing::refusedRun()})),
            (Items{{"1:", "Iн = 125 A", "R1 = 0.3 Ω", "h = 0.002 s"},
                   {"2:", "Iн = 125 A", "R1 = 0.3 Ω", "integrationStep = 2e-05"},
                   {"3:", "Iн = 0 A", "R1 = 0 Ω", "h = 0.002 s", "refused"}}));
  // Runs of both programs: the program, and each entry that differs or that only one has.
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::separateRun(0.92)})),
            (Items{{"1:", "tulem-98", "Wн = 64.4 rad/s", "Iн = 125 A", "h = 0.002 s"},
                   {"2:", "kasin-98", "Iн = 14 A", "W0 = 147.65 rad/s"}}));
}

TEST(LineStyles, TwentyFourRunsLookDifferent) {
  for (std::size_t i = 0; i < 24; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      LineStyle a = lineStyle(i), b = lineStyle(j);
      // Each pair is compared once; two styles may share their dashes or their width, but not
      // both.
      EXPECT_FALSE(a.dashes == b.dashes && a.width == b.width) << i << " and " << j;
    }
  EXPECT_TRUE(lineStyle(0).dashes.empty());  // the first run is solid
}

}  // namespace
}  // namespace edrive::plot
