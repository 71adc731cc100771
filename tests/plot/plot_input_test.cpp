#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "plot/curve_points.h"
#include "plot/gathered_samples.h"
#include "plot/legend_text.h"
#include "plot/line_styles.h"
#include "plot/load_plot_input.h"
#include "plot/measured_series.h"
#include "plot/panels.h"
#include "plot/plot_options.h"
#include "plot/plot_files.h"
#include "plot/plot_run.h"
#include "record/results_directory.h"
#include "record/results_error.h"
#include "record/runs_table.h"
#include "support/run_fixtures.h"
#include "record/scratch_directory.h"

namespace edrive::plot {
namespace {

using testing::fileText;
using testing::ScratchDirectory;
using testing::writeText;

const std::filesystem::path fixtures = std::filesystem::path(EDRIVE_TEST_DATA) / "record";

TEST(PlotInput, RunsOfSeveralDirectoriesAreNumberedApart) {
  // A directory and the path of a runs.csv are both accepted, and the numbering goes on across
  // them: three runs and two runs become 1 to 5. The origin keeps the number within the directory,
  // so run 5 ends in /2.
  auto runs = loadRuns({fixtures / "three-runs", fixtures / "separate-runs" / "runs.csv"});
  ASSERT_EQ(runs.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(runs[i].number, i + 1);
  EXPECT_EQ(runs[2].origin, (fixtures / "three-runs").string() + "/3");
  EXPECT_EQ(runs[4].origin, (fixtures / "separate-runs").string() + "/2");
  EXPECT_EQ(runs[4].record.program, "kasin-98");
  EXPECT_EQ(runs[4].record.samples.columnIndex("F"), 8u);
  EXPECT_THROW(loadRuns({fixtures / "no-such-directory"}), record::ResultsError);
}

// What a plot reads of a directory is bounded whatever the files hold: an entry's
// label, unit and text are cut to a length a page can show, and a runs.csv whose
// header runs on past any runs table's is refused from its first bytes.
TEST(PlotInput, LongLabelsAreCutAndAnOverlongHeaderIsRefused) {
  ScratchDirectory scratch;
  for (const char* name : {"runs.csv", "samples.csv"})
    std::filesystem::copy_file(fixtures / "three-runs" / name, scratch / name);
  const std::string longText(100000, 'x');
  writeText(scratch / "entries.csv", "entry,name,label,unit,text\r\n1,ratedSpeed," + longText + "," + longText +
                                         ",\"" + std::string(50000, ',') + "\"\r\n6,startResistance1,R1,Ω," +
                                         longText + "Д\r\n");
  const auto runs = loadRuns({scratch.path()});
  ASSERT_EQ(runs.size(), 3u);
  for (const record::ParameterEntry& e : runs[1].record.entries) {
    for (const std::string* text : {&e.label, &e.unit, &e.text}) {
      EXPECT_LE(text->size(), record::maxEntryTextBytes) << e.name;
      if (text->size() > 10) {
        EXPECT_EQ(text->substr(text->size() - 3), "…") << e.name;
      }
    }
  }
  EXPECT_EQ(runs[1].record.entries[2].label, "R1");
  EXPECT_EQ(runs[1].record.entries[2].unit, "Ω");
  PlotInput input;
  input.runs = runs;
  writeReport(input, scratch / "report.pdf");
  EXPECT_EQ(fileText(scratch / "report.pdf").substr(0, 5), "%PDF-");

  struct Case {
    const char* what;
    std::string runsCsv;
  } cases[] = {
      {"a header without a line end", std::string(3u << 20, 'x')},
      {"a header with one", "run,program,stamp," + std::string(2u << 20, 'x') + ",outcome\r\n"},
  };
  for (const Case& c : cases) {
    writeText(scratch / "runs.csv", c.runsCsv);
    try {
      loadRuns({scratch.path()});
      ADD_FAILURE() << c.what << ": read";
    } catch (const record::ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find("runs.csv: a header longer than 1 MiB"), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

// A drawn run holds what the plot draws of its samples: the time and the panels'
// columns, as read (the other columns may be left unread).
void expectDrawnSamples(const record::SampleRows& got, const record::SampleRows& want) {
  ASSERT_EQ(got.columns, want.columns);
  ASSERT_EQ(got.rowCount(), want.rowCount());
  // The views point into the options' names: they must outlive the loop below.
  const PlotOptions defaults;
  std::vector<std::string_view> drawn = {timeColumn};
  for (const std::string& c : defaults.columns) drawn.push_back(c);
  for (std::string_view column : drawn) {
    const std::size_t c = want.columnIndex(column);
    for (std::size_t r = 0; r < want.rowCount(); ++r) EXPECT_EQ(got.row(r)[c], want.row(r)[c]) << column << " row " << r;
  }
}

// A directory of `count` runs whose R1 and peak current differ, run 3 refused, run 6
// a braking one; the highest peak current is run 5's, the lowest run 7's.
void writeRuns(const std::filesystem::path& dir, int count) {
  record::ResultsDirectory results(dir);
  for (int k = 0; k < count; ++k) {
    record::RunRecord run = k == 2 ? testing::refusedRun() : testing::seriesRun(0.5 + 0.01 * k, 4 + k % 3);
    if (k != 2) run.peakCurrent = k == 4 ? 900.0 : k == 6 ? 10.0 : 100.0 + k;
    if (k == 5)
      for (record::ParameterEntry& e : run.entries)
        if (e.name == "mode") e.word = "braking";
    results.append(run);
  }
}

// As many runs as there are line styles: every run drawn, as loadRuns reads them.
TEST(PlotInput, RunsThatFitTheLineStylesAreAllDrawnAsRead) {
  ScratchDirectory scratch;
  writeRuns(scratch / "a", static_cast<int>(lineStyleCount(false)) - 1);
  writeRuns(scratch / "b", 1);
  const PlotInput input = loadPlotInput({scratch / "a", scratch / "b" / "runs.csv"});
  const std::vector<PlotRun> runs = loadRuns({scratch / "a", scratch / "b"});
  EXPECT_FALSE(input.spread);
  EXPECT_TRUE(input.table.empty());
  ASSERT_EQ(input.runs.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i].origin);
    EXPECT_EQ(input.runs[i].number, runs[i].number);
    EXPECT_EQ(input.runs[i].origin, runs[i].origin);
    ASSERT_EQ(input.runs[i].record.entries.size(), runs[i].record.entries.size());
    for (std::size_t e = 0; e < runs[i].record.entries.size(); ++e) {
      EXPECT_EQ(input.runs[i].record.entries[e].name, runs[i].record.entries[e].name);
      EXPECT_EQ(input.runs[i].record.entries[e].label, runs[i].record.entries[e].label);
      EXPECT_EQ(input.runs[i].record.entries[e].value, runs[i].record.entries[e].value);
    }
    EXPECT_EQ(input.runs[i].record.outcome, runs[i].record.outcome);
    expectDrawnSamples(input.runs[i].record.samples, runs[i].record.samples);
  }
}

// More runs than line styles: the band spans every sample of every run, a few runs are
// named, and the report's table has every run with the entries that differ.
TEST(PlotInput, MoreRunsThanLineStylesAreABandWithAFewNamed) {
  ScratchDirectory scratch;
  const int count = static_cast<int>(lineStyleCount(false)) + 6;
  writeRuns(scratch.path(), count);
  const PlotInput input = loadPlotInput({scratch.path()});
  const std::vector<PlotRun> all = loadRuns({scratch.path()});
  ASSERT_TRUE(input.spread);
  EXPECT_EQ(input.spread->runCount, static_cast<std::size_t>(count));
  EXPECT_EQ(input.runCount(), static_cast<std::size_t>(count));

  struct Named {
    int number;
    const char* role;
  };
  const Named named[] = {{1, "first"}, {5, "highest peak I"}, {7, "lowest peak I"}, {count, "last"}};
  ASSERT_EQ(input.runs.size(), std::size(named));
  ASSERT_EQ(input.roles.size(), std::size(named));
  for (std::size_t i = 0; i < std::size(named); ++i) {
    EXPECT_EQ(input.runs[i].number, named[i].number);
    EXPECT_EQ(input.roles[i], named[i].role);
    expectDrawnSamples(input.runs[i].record.samples, all[named[i].number - 1].record.samples);
    EXPECT_EQ(input.runs[i].record.entries.size(), all[named[i].number - 1].record.entries.size());
  }

  const std::vector<std::string> columns = PlotOptions{}.columns;
  for (std::size_t p = 0; p < columns.size(); ++p) {
    SCOPED_TRACE(columns[p]);
    double low = INFINITY, high = -INFINITY, bandLow = INFINITY, bandHigh = -INFINITY;
    for (const PlotRun& run : all) {
      const std::size_t c = run.record.samples.columnIndex(columns[p]);
      for (std::size_t r = 0; r < run.record.samples.rowCount(); ++r) {
        low = std::min(low, run.record.samples.row(r)[c]);
        high = std::max(high, run.record.samples.row(r)[c]);
      }
      // A run's peak over every step, signed as its nearest sample, is within the band too.
      if (const auto peak = stepPeakOf(run.record, columns[p])) {
        low = std::min(low, peak->v);
        high = std::max(high, peak->v);
      }
    }
    for (std::size_t b = 0; b < input.spread->low[p].size(); ++b) {
      if (std::isnan(input.spread->low[p][b])) continue;
      EXPECT_LE(input.spread->low[p][b], input.spread->high[p][b]);
      bandLow = std::min(bandLow, input.spread->low[p][b]);
      bandHigh = std::max(bandHigh, input.spread->high[p][b]);
    }
    EXPECT_EQ(bandLow, low);
    EXPECT_EQ(bandHigh, high);
  }

  ASSERT_EQ(input.table.size(), static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < input.table.size(); ++i) {
    SCOPED_TRACE(i);
    const record::RunRecord& row = input.table[i].record;
    EXPECT_EQ(input.table[i].number, static_cast<int>(i) + 1);
    EXPECT_TRUE(row.samples.values.empty());
    EXPECT_EQ(row.outcome, all[i].record.outcome);
    EXPECT_EQ(row.peakCurrent, all[i].record.peakCurrent);
    // R1 differs in every run, Iн in the refused one, the mode (a word) in run 6; the
    // others are left out.
    ASSERT_EQ(row.entries.size(), 3u);
    EXPECT_EQ(row.entries[0].name, "ratedCurrent");
    EXPECT_EQ(row.entries[0].value, all[i].record.entries[1].value);
    EXPECT_EQ(row.entries[1].name, "startResistance1");
    EXPECT_EQ(row.entries[1].label, "R1");
    EXPECT_EQ(row.entries[1].value, all[i].record.entries[2].value);
    EXPECT_EQ(row.entries[2].name, "mode");
    EXPECT_EQ(modeText(entriesByName(row)), modeText(entriesByName(all[i].record)));
  }
  EXPECT_EQ(modeText(entriesByName(input.table[5].record)), "braking");
  EXPECT_EQ(modeText(entriesByName(input.table[6].record)), "start");
}

// What a batch gathers of its runs as they are calculated draws the plot that reading
// the directory back draws, byte for byte: gathered on two threads taking runs in
// turn and joined, including the runs named for their peaks (the highest in one
// gathering, the lowest in the other). A gathering that lacks a named run (it was not
// the batch of the whole directory) is passed over.
TEST(PlotInput, WhatABatchGatheredDrawsThePlotReadBack) {
  ScratchDirectory scratch;
  const int count = static_cast<int>(lineStyleCount(false)) + 6;
  writeRuns(scratch.path(), count);
  const std::vector<PlotRun> all = loadRuns({scratch.path()});
  auto gather = [&](std::size_t runs) {
    GatheredSamples even(runs), odd(runs);
    for (std::size_t i = 0; i < all.size(); ++i) (i % 2 ? odd : even).add(i, all[i].record);
    odd.join(std::move(even));
    return odd;
  };
  // cairo counts the surfaces of the process in their ids: the ids aside.
  auto svgOf = [&](const PlotInput& input) {
    writePlot(input, scratch / "p.svg", PlotFormat::svg);
    return std::regex_replace(fileText(scratch / "p.svg"), std::regex("id=\"surface[0-9]+\""), "id=\"surface\"");
  };
  const PlotInput readBack = loadPlotInput({scratch.path()});
  const std::string want = svgOf(readBack);

  GatheredSamples whole = gather(all.size());
  const PlotInput fed = loadPlotInput({scratch.path()}, {}, {}, &whole);
  ASSERT_TRUE(fed.spread);
  auto sameBand = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t p = 0; p < a.size(); ++p) {
      ASSERT_EQ(a[p].size(), b[p].size());
      for (std::size_t i = 0; i < a[p].size(); ++i)
        if (!(std::isnan(a[p][i]) && std::isnan(b[p][i]))) {
          EXPECT_EQ(a[p][i], b[p][i]) << "panel " << p << " bin " << i;
        }
    }
  };
  sameBand(fed.spread->low, readBack.spread->low);
  sameBand(fed.spread->high, readBack.spread->high);
  EXPECT_EQ(fed.spread->runCount, readBack.spread->runCount);
  ASSERT_EQ(fed.runs.size(), readBack.runs.size());
  for (std::size_t i = 0; i < fed.runs.size(); ++i) {
    EXPECT_EQ(fed.runs[i].number, readBack.runs[i].number);
    expectDrawnSamples(fed.runs[i].record.samples, readBack.runs[i].record.samples);
  }
  EXPECT_EQ(svgOf(fed), want);

  // Of one run more than the directory holds: its "last" is not the directory's.
  GatheredSamples other = gather(all.size() + 1);
  const PlotInput passedOver = loadPlotInput({scratch.path()}, {}, {}, &other);
  EXPECT_EQ(svgOf(passedOver), want);
}

TEST(PlotInput, MeasuredRecordsWithCommasOrSemicolons) {
  MeasuredSeries m = readMeasured(fixtures / "measured-semicolons.csv");
  EXPECT_EQ(m.name, "measured-semicolons.csv");
  EXPECT_EQ(m.samples.columns, (std::vector<std::string>{"t_s", "W2_rad_s", "I_A"}));
  ASSERT_EQ(m.samples.rowCount(), 4u);
  EXPECT_EQ(m.samples.row(1)[0], 0.05);
  EXPECT_TRUE(std::isnan(m.samples.row(1)[1]));  // an empty cell is a gap
  EXPECT_EQ(m.samples.row(1)[2], 280.5);

  ScratchDirectory scratch;
  struct Case {
    const char* text;
    const char* error;  // empty: read
  } cases[] = {
      {"t_s,M_Nm\n0,1\n0.5,2", ""},  // the last line may lack its line end
      {"\xEF\xBB\xBFt_s,M_Nm\r\n0,1\r\n", ""},
      {"time,I_A\n0,1\n", "no column t_s"},
      {"t_s,U_V\n0,1\n", "none of the columns"},
      {"t_s,I_A\n0,1\n0.1,x\n", "line 3: not a number: x"},
      {"t_s,I_A\n0,1\n0.1\n", "line 3: not as many cells"},
      {"t_s,I_A\n,1\n", "line 2: no time"},
  };
  for (const Case& c : cases) {
    writeText(scratch / "m.csv", c.text);
    if (*c.error == 0) {
      // The readable text with a byte order mark has one row and the other has two, so the bool
      // takes 1 off for it. A new readable case has to keep to this.
      EXPECT_EQ(readMeasured(scratch / "m.csv").samples.rowCount(), 2u - (c.text[0] == '\xEF')) << c.text;
      continue;
    }
    try {
      readMeasured(scratch / "m.csv");
      ADD_FAILURE() << c.text;
    } catch (const record::ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(PlotFiles, ADirectoryGetsItsPlotsAndReport) {
  ScratchDirectory scratch;
  {
    // The block ends the writer's life before the plots are drawn from its files.
    record::ResultsDirectory results(scratch.path());
    results.append(testing::seriesRun(0.92));
    results.append(testing::seriesRun(0.5));
  }
  writeDirectoryPlots(scratch.path());
  EXPECT_EQ(fileText(scratch / "plot.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(fileText(scratch / "plot.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(fileText(scratch / "report.pdf").substr(0, 5), "%PDF-");
  std::size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(scratch.path())) {
    ++files;
    EXPECT_EQ(f.path().extension().string() == ".tmp", false) << f.path();
  }
  EXPECT_EQ(files, 6u);  // the three tables and the three drawings

  EXPECT_THROW(writePlot({}, scratch / "missing" / "p.svg", PlotFormat::svg), record::ResultsError);
}

// A results directory that others may write to can hold links planted where a plot's
// temporary file would go (once OUT.<pid>.tmp) or at the plot itself: the plot is
// written as a file of its own, and what the links point at stays as it was.
TEST(PlotFiles, LinksPlantedBesideAPlotRedirectNothing) {
  ScratchDirectory scratch;
  {
    record::ResultsDirectory results(scratch.path());
    results.append(testing::seriesRun(0.92));
  }
  writeText(scratch / "target", "precious\n");
  for (const char* name : {"plot.svg", "plot.pdf", "report.pdf"}) {
    std::filesystem::create_symlink(scratch / "target", scratch / (std::string(name) + "." + std::to_string(::getpid()) + ".tmp"));
  }
  std::filesystem::create_symlink(scratch / "target", scratch / "plot.svg");
  writeDirectoryPlots(scratch.path());
  EXPECT_EQ(fileText(scratch / "target"), "precious\n");
  EXPECT_FALSE(std::filesystem::is_symlink(scratch / "plot.svg"));
  EXPECT_EQ(fileText(scratch / "plot.svg").substr(0, 5), "<?xml");
  std::size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(scratch.path())) files += !f.is_symlink();
  EXPECT_EQ(files, 7u);  // the three tables, the three drawings and the target
}

}  // namespace
}  // namespace edrive::plot
