#include "plot/legend_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plot/line_styles.h"
#include "support/run_fixtures.h"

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
            (Items{{"1:", "start", "R1 = 0.92 Ω"}, {"2:", "start", "R1 = 0.5 Ω"}}));
  // Nothing differs: the runs are told apart by their numbers only.
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.92), testing::seriesRun(0.92)})),
            (Items{{"1:", "start"}, {"2:", "start"}}));
  auto noLabel = testing::seriesRun(0.3);
  noLabel.entries[3].value = 2e-5;
  noLabel.entries[3].label.clear();
  noLabel.entries[3].unit.clear();
  EXPECT_EQ(legendItems(numbered({testing::seriesRun(0.3), noLabel, testing::refusedRun()})),
            (Items{{"1:", "start", "Iн = 125 A", "R1 = 0.3 Ω", "h = 0.002 s"},
                   {"2:", "start", "Iн = 125 A", "R1 = 0.3 Ω", "integrationStep = 0.00002"},
                   {"3:", "start", "Iн = 0 A", "R1 = 0 Ω", "h = 0.002 s", "refused"}}));
  // Runs of both programs, mixed: each run named by what differs among its own
  // program's runs (the legend heads each program's group), one line a run.
  auto kasin = numbered({testing::seriesRun(0.92), testing::separateRun(10.6), testing::seriesRun(0.5),
                         testing::separateRun(5.3)});
  EXPECT_EQ(legendItems(kasin),
            (Items{{"1:", "start", "R1 = 0.92 Ω"}, {"2:", "R1 = 10.6 Ω"}, {"3:", "start", "R1 = 0.5 Ω"}, {"4:", "R1 = 5.3 Ω"}}));
  const auto groups = runsByProgram(kasin);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].program, "tulem-98");
  EXPECT_EQ(groups[0].runs, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(groups[1].program, "kasin-98");
  EXPECT_EQ(groups[1].runs, (std::vector<std::size_t>{1, 3}));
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

// A value as its number field shows it: the digits typed, and a calculated value
// to the five decimals a field has, never sixteen digits.
TEST(LegendText, ValuesToTheDigitsOfTheirField) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.92, "0.92"}, {125, "125"}, {2e-5, "0.00002"}, {1.0416666666666667, "1.04167"},
      {-37.25, "-37.25"}, {-0.000001, "-1e-06"}, {0, "0"}, {99999.99999, "99999.99999"},
      {1e-7, "1e-07"}, {1e20, "1e+20"},
  };
  for (const Case& c : cases) {
    record::ParameterEntry e;
    e.value = c.value;
    EXPECT_EQ(entryValueText(e), c.text) << c.value;
  }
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
      // Each pair is compared once; two styles may share their dashes or their width, but not
      // both.
      EXPECT_FALSE(a.dashes == b.dashes && a.width == b.width) << i << " and " << j;
    }
  EXPECT_TRUE(lineStyle(0).dashes.empty());  // the first run is solid
}

// In colour every run up to the count has its own pair of colour and dashes, and
// neighbours differ in both, so that a greyscale print still tells them apart.
TEST(LineStyles, ColourPairsStayApartAndTheLegendSaysHowRunsAreToldApart) {
  const std::size_t n = lineStyleCount(true);
  EXPECT_EQ(n, 56u);
  for (std::size_t i = 0; i < n; ++i) {
    const LineStyle a = lineStyle(i, true), b = lineStyle((i + 1) % n, true);
    EXPECT_FALSE(a.dashes == b.dashes) << i;
    EXPECT_FALSE(a.colour.red == b.colour.red && a.colour.green == b.colour.green && a.colour.blue == b.colour.blue)
        << i;
    for (std::size_t j = 0; j < i; ++j) {
      const LineStyle c = lineStyle(j, true);
      EXPECT_FALSE(a.dashes == c.dashes && a.colour.red == c.colour.red && a.colour.green == c.colour.green &&
                   a.colour.blue == c.colour.blue)
          << i << " and " << j;
    }
  }
  struct Case {
    std::size_t runs;
    bool colour;
    const char* note;
  } cases[] = {
      {8, false, ""},
      {12, false, "runs 1–8 1 pt wide, 9–16 2 pt"},
      {20, false, "runs 1–8 1 pt wide, 9–16 2 pt, 17–24 0.5 pt"},
      {30, false, "runs 1–8 1 pt wide, 9–16 2 pt, 17–24 0.5 pt; styles repeat every 24 runs"},
      {8, true, ""},
      {9, true, "runs told apart by colour and dash pattern together"},
      {60, true, "runs told apart by colour and dash pattern together; styles repeat every 56 runs"},
  };
  for (const Case& c : cases) EXPECT_EQ(styleNote(c.runs, c.colour), c.note) << c.runs << " " << c.colour;
}

}  // namespace
}  // namespace edrive::plot
