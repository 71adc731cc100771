#include "plot/legend_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plot/line_styles.h"
#include "record/run_fixtures.h"

namespace edrive::plot {
namespace {

std::vector<PlotRun> numbered(std::vector<record::RunRecord> records) {
  std::vector<PlotRun> runs;
  for (auto& r : records) runs.push_back({static_cast<int>(runs.size()) + 1, "dir/1", std::move(r)});
  return runs;
}

TEST(LegendText, NamesWhatDiffersBetweenTheRuns) {
  using Items = std::vector<std::vector<std::string>>;
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::seriesRun(0.5)})),
            (Items{{"1:", "start", "R1 = 0.92 Ω"}, {"2:", "start", "R1 = 0.5 Ω"}}));
  // Nothing differs: the runs are told apart by their numbers only, and say their mode.
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::seriesRun(0.92)})),
            (Items{{"1:", "start"}, {"2:", "start"}}));
  auto noLabel = testing::seriesRun(0.3);
  noLabel.entries[3].value = 2e-5;
  noLabel.entries[3].label.clear();
  noLabel.entries[3].unit.clear();
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.3), noLabel, testing::refusedRun()})),
            (Items{{"1:", "start", "Iн = 125 A", "R1 = 0.3 Ω", "h = 0.002 s"},
                   {"2:", "start", "Iн = 125 A", "R1 = 0.3 Ω", "integrationStep = 2e-05"},
                   {"3:", "start", "Iн = 0 A", "R1 = 0 Ω", "h = 0.002 s", "refused"}}));
  // Runs of both programs: the program, and each entry that differs or that only one has.
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::separateRun(0.92)})),
            (Items{{"1:", "tulem-98", "start", "Wн = 64.4 rad/s", "Iн = 125 A", "h = 0.002 s",
                    "initialMotorSpeed = 0 rad/s"},
                   {"2:", "kasin-98", "Iн = 14 A", "W0 = 147.65 rad/s"}}));
  // Brakings name their kind; a setting that is a choice differs by its word.
  auto braking = [](const char* kind, double speed) {
    auto run = testing::seriesRun(0.92);
    run.entries[4].word = "braking";
    run.entries[5].value = speed;
    run.entries.push_back({0, "brakingKind", "", "", "", 0, kind});
    return run;
  };
  EXPECT_EQ(legendItems(numbered({braking("counterCurrent", 60), braking("dynamicSelfExcited", 50)})),
            (Items{{"1:", "braking counterCurrent", "initialMotorSpeed = 60 rad/s"},
                   {"2:", "braking dynamicSelfExcited", "initialMotorSpeed = 50 rad/s"}}));
}

// Which entries differ, in the order they first appear; a run's first entry of a
// name is the one that counts.
TEST(LegendText, DifferingEntriesByNameAcrossRuns) {
  using Entries = std::vector<std::pair<std::string, double>>;
  auto runsOf = [](std::vector<Entries> sets) {
    std::vector<record::RunRecord> records;
    for (const Entries& set : sets) {
      record::RunRecord r;
      for (const auto& [name, value] : set) r.entries.push_back({0, name, "", "", "", value, ""});
      records.push_back(r);
    }
    return numbered(records);
  };
  struct Case {
    std::vector<Entries> runs;
    std::vector<std::string> differing;
  } cases[] = {
      {{{{"a", 1}, {"b", 2}}}, {}},
      {{{{"a", 1}, {"b", 2}}, {{"a", 1}, {"b", 3}}}, {"b"}},
      {{{{"a", 1}, {"b", 2}}, {{"b", 2}, {"a", 1}}}, {}},                 // the order within a run is no matter
      {{{{"a", 1}}, {{"a", 1}, {"c", 0}}, {{"d", 0}, {"a", 1}}}, {"c", "d"}},  // only some runs have it
      {{{{"a", 1}, {"b", 2}}, {{"b", 2}}}, {"a"}},
      {{{{"a", 1}, {"a", 5}}, {{"a", 1}}}, {}},                           // the first "a" of each run
      {{{{"a", 1}}, {{"a", 1}, {"a", 5}}}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(differingEntries(runsOf(c.runs)), c.differing) << ::testing::PrintToString(c.runs);
}

TEST(LineStyles, TwentyFourRunsLookDifferent) {
  for (std::size_t i = 0; i < 24; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      LineStyle a = lineStyle(i), b = lineStyle(j);
      EXPECT_FALSE(a.dashes == b.dashes && a.width == b.width) << i << " and " << j;
    }
  EXPECT_TRUE(lineStyle(0).dashes.empty());  // the first run is solid
}

}  // namespace
}  // namespace edrive::plot
