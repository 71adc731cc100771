// Result files an engineer can take as they are: every cell of runs.csv filled,
// braking runs in batch by name, parameter sets as TOML text that give the same
// results, and bad values refused in English before anything runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "plot/curve_points.h"
#include "plot/legend_text.h"
#include "plot/plot_run.h"
#include "record/csv_text.h"
#include "record/results_directory.h"
#include "support/programs_under_test.h"
#include "support/temp_dir.h"

namespace edrive {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

const std::string tulem = e2e::shellQuote(EDRIVE_TULEM_EXE);
const std::string kasin = e2e::shellQuote(EDRIVE_KASIN_EXE);
const std::string clock = " --clock 1999-03-07T10:20:30";

std::string q(const std::string& s) { return e2e::shellQuote(s); }

std::vector<record::CsvRecord> csvRecords(const std::string& text) {
  std::vector<record::CsvRecord> records;
  std::size_t pos = 0;
  while (pos < text.size()) records.push_back(record::readRecord(text, pos));
  return records;
}

// Every row stands alone: no cell is empty, and a later run's row names the values
// it shares with run 1 as well.
TEST(BatchSettings, EveryRowOfASweepHasEveryCell) {
  TempDir dir("settings-full-rows");
  const e2e::RunResult r = e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(dir / "out") +
                                           " --set startResistance1=0.7,0.92,1.2 --set switchSpeed2=25,30,35");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto records = csvRecords(readBytes(dir / "out/runs.csv"));
  ASSERT_EQ(records.size(), 10u);
  const std::vector<std::string>& header = records[0].fields;
  auto cell = [&](std::size_t row, const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    return records[row].fields.at(static_cast<std::size_t>(at - header.begin()));
  };
  for (std::size_t row = 1; row < records.size(); ++row) {
    SCOPED_TRACE("run " + std::to_string(row));
    ASSERT_EQ(records[row].fields.size(), header.size());
    for (std::size_t c = 0; c < header.size(); ++c) EXPECT_NE(records[row].fields[c], "") << header[c];
  }
  EXPECT_EQ(cell(2, "startResistance1"), "0.7");
  EXPECT_EQ(cell(4, "switchSpeed2"), "25");
  EXPECT_EQ(cell(4, "ratedCurrent"), "125");
  EXPECT_EQ(cell(1, "stamp"), "1999-03-07T10:20:30");
  EXPECT_EQ(cell(1, "mode"), "start");
  EXPECT_EQ(cell(1, "message"), "end of the time axis");
  EXPECT_EQ(cell(1, "error"), "0");
}

// A braking sweep over two kinds from a running drive: each run brakes as the mode
// screens would set it up, stops at zero speed, and its kind is in runs.csv and the
// legend.
TEST(BatchSettings, BrakingKindsSweepFromAnInitialState) {
  struct Case {
    std::string exe, kinds, expectedFirst, expectedSecond;
  };
  const std::vector<Case> cases = {
      {tulem, "counterCurrent,dynamicSelfExcited", "braking counterCurrent", "braking dynamicSelfExcited"},
      {kasin, "dynamic,counterCurrent", "braking dynamic", "braking counterCurrent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    TempDir dir("settings-braking");
    const e2e::RunResult r = e2e::runCommand(c.exe + " --batch --example" + clock + " --results " + q(dir / "out") +
                                             " --set mode=braking --set brakingKind=" + c.kinds +
                                             " --set initialMotorSpeed=60 --set initialMemberSpeed=60");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto runs = plot::loadRuns({dir / "out"});
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& run : runs) {
      EXPECT_EQ(run.record.message, "braking reached zero speed");
      EXPECT_TRUE(run.record.switchTimes.empty());
      const record::SampleRows& s = run.record.samples;
      EXPECT_EQ(s.row(0)[s.columnIndex("W1_rad_s")], 60.0);  // the run starts from the given speed
      EXPECT_LE(s.row(s.rowCount() - 1)[s.columnIndex("W2_rad_s")], 0.0);
    }
    const auto legend = plot::legendItems(runs);
    EXPECT_EQ(legend[0], (std::vector<std::string>{"1:", c.expectedFirst}));
    EXPECT_EQ(legend[1], (std::vector<std::string>{"2:", c.expectedSecond}));
  }
}

// A braking chosen on the mode screens of a session is recorded with its kind, and
// the legend names it.
TEST(BatchSettings, ASessionBrakingRecordsItsMode) {
  TempDir dir("settings-session-braking");
  // F4, menu item 22 (two up from the first), braking, counter-current, Esc: the run.
  const e2e::RunResult r = e2e::runCommand(tulem + " --headless --keys 'Space F4 Up Up Enter Down Enter Enter Esc'" +
                                           clock + " --results " + q(dir / "out"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto runs = plot::loadRuns({dir / "out"});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(plot::legendItems(runs)[0], (std::vector<std::string>{"1:", "braking counterCurrent"}));
}

// A set written with --write-params and read with --params calculates the same runs
// to the last byte, also in braking with an initial state.
TEST(BatchSettings, AWrittenSetReadBackGivesTheSameResults) {
  const std::vector<std::string> cases = {
      tulem + " --batch --example",
      tulem + " --batch --example --set mode=braking --set brakingKind=dynamicIndependent --set excitationCurrent=100"
              " --set initialMotorSpeed=60 --set initialMemberSpeed=60 --set startResistance1=0.8",
      kasin + " --batch --example --set mode=braking --set brakingKind=counterCurrent --set initialMotorSpeed=140"
              " --set initialMemberSpeed=140 --set initialFlux=1",
  };
  for (const std::string& command : cases) {
    SCOPED_TRACE(command);
    TempDir dir("settings-toml");
    const e2e::RunResult written =
        e2e::runCommand(command + clock + " --write-params " + q(dir / "set.toml") + " --results " + q(dir / "a"));
    ASSERT_EQ(written.exitCode, 0) << written.out;
    const std::string exe = command.substr(0, command.find(" --batch"));
    const e2e::RunResult read =
        e2e::runCommand(exe + " --batch" + clock + " --params " + q(dir / "set.toml") + " --results " + q(dir / "b"));
    ASSERT_EQ(read.exitCode, 0) << read.out;
    for (const char* file : {"runs.csv", "samples.csv", "entries.csv"})
      EXPECT_EQ(readBytes(dir.path / "a" / file), readBytes(dir.path / "b" / file)) << file;
    // Written again from what it read, the set is the same text.
    ASSERT_EQ(e2e::runCommand(exe + " --batch --params " + q(dir / "set.toml") + " --write-params " +
                              q(dir / "again.toml")).exitCode, 0);
    EXPECT_EQ(readBytes(dir / "set.toml"), readBytes(dir / "again.toml"));
  }
}

// A bad set file is refused with its place, the entry and the rule (or the nearest
// name), exit 2, and nothing is written.
TEST(BatchSettings, BadParameterFilesAreRefusedWhereTheyAreWrong) {
  TempDir dir("settings-bad-toml");
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example --write-params " + q(dir / "good.toml")).exitCode, 0);
  const std::string good = readBytes(dir / "good.toml");
  struct Case {
    std::string from, to, message;
  };
  const std::vector<Case> cases = {
      {"ratedCurrent = 125.0", "ratedCurent = 125.0", "bad.toml:6:1: no entry ratedCurent; did you mean ratedCurrent?"},
      {"ratedCurrent = 125.0", "ratedCurrent = -125.0", "bad.toml:6:16: ratedCurrent = -125: ratedCurrent must be above 0"},
      {"ratedCurrent = 125.0", "ratedCurrent = \"125\"", "bad.toml:6:16: ratedCurrent wants a number"},
      {"ratedCurrent = 125.0", "ratedCurrent = 12 5", "bad.toml:6:19: "},
      {"loadKind = 1", "loadKind = 3", "bad.toml:24:12: loadKind = 3: outside 1 … 2"},
      {"mode = \"start\"", "mode = \"brake\"", "bad.toml:75:8: mode is one of start, braking"},
      {"initialCurrent = 0.0", "initialCurent = 0.0", "bad.toml:78:1: no setting initialCurent; did you mean initialCurrent?"},
      {"program = \"tulem-98\"", "program = \"kasin-98\"", "bad.toml:2:11: a set of kasin-98, not of tulem-98"},
      {"[settings]", "[setings]", "bad.toml:74:2: no section setings; did you mean settings?"},
      // Beyond ASCII only in comments (and strings), and only as UTF-8.
      {"ratedCurrent = 125.0", "ratedCurrent = 125.0Ω", "bad.toml:6:21: "},
      {"ratedCurrent = 125.0", "ratedCurrent = \xff" "125.0", "bad.toml:6:16: not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = good;
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    writeBytes(dir / "bad.toml", text);
    const e2e::RunResult r = e2e::runCommand("cd " + q(dir.path.string()) + " && " + tulem +
                                             " --batch --params bad.toml --results out --write-params out.toml");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("tulem-98: " + c.message), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "out.toml"));
  }
}

// A run that ends in a run-time error is told on stderr in English with its time and
// stage; runs.csv keeps the programs' own message.
TEST(BatchSettings, ARunTimeErrorIsToldInEnglish) {
  TempDir dir("settings-overflow");
  const e2e::RunResult r = e2e::runCommand("(" + tulem + " --batch --example --set integrationStep=0.5 --results " +
                                           q(dir / "out") + " 2>" + q(dir / "err") + ")");
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(readBytes(dir / "err"), "tulem-98: run 1: error 6 (overflow) at t = 1 s on stage 2\n");
  const auto runs = record::readResults(dir / "out");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].message, "ОШИБКА 6: Переполнение. Проверьте правильность параметров ЭП.");
  EXPECT_EQ(runs[0].endTime, 1.0);
  EXPECT_EQ(runs[0].endStage, 2);
}

// --samples every keeps each step (and t = 0), DT the first step at or after each
// multiple of DT; the plot's curve of the graph's samples reaches the peak of every
// step.
TEST(BatchSettings, SampleSpacingsAndThePlottedPeak) {
  TempDir dir("settings-samples");
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example --samples every --results " + q(dir / "every") + " --trace " +
                            q(dir / "trace.csv")).exitCode, 0);
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example --samples 0.5 --results " + q(dir / "half")).exitCode, 0);
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example --results " + q(dir / "graph")).exitCode, 0);

  const auto every = record::readResults(dir / "every");
  const auto traceRows = csvRecords(readBytes(dir / "trace.csv"));
  ASSERT_EQ(every[0].samples.rowCount(), traceRows.size());  // t = 0 beside the header's place
  EXPECT_EQ(every[0].samples.row(0)[0], 0.0);

  const auto half = record::readResults(dir / "half");
  const record::SampleRows& h = half[0].samples;
  ASSERT_EQ(h.rowCount(), 43u);  // 0, then 0.5 … 21.0 of a 21-second axis
  for (std::size_t r = 1; r < h.rowCount(); ++r) {
    const double t = h.row(r)[0];
    EXPECT_GE(t, 0.5 * static_cast<double>(r));
    EXPECT_LT(t, 0.5 * static_cast<double>(r) + 0.002 * 1.001);
  }

  for (const char* column : {"I_A", "M_Nm", "M12_Nm"}) {
    SCOPED_TRACE(column);
    const auto graph = plot::loadRuns({dir / "graph"});
    const auto peak = plot::stepPeakOf(graph[0].record, column);
    ASSERT_TRUE(peak);
    double sampled = 0, drawn = 0;
    const record::SampleRows& s = graph[0].record.samples;
    for (std::size_t r = 0; r < s.rowCount(); ++r) sampled = std::max(sampled, std::fabs(s.row(r)[s.columnIndex(column)]));
    for (const plot::CurvePoint& p : plot::curvePoints(graph[0].record, column, 0, 21, 2000))
      drawn = std::max(drawn, std::fabs(p.v));
    EXPECT_EQ(drawn, std::fabs(peak->v));
    if (std::string(column) == "M12_Nm") {
      EXPECT_LT(sampled, 0.9 * drawn) << "the graph's samples miss M12's peak";
    }
  }
}

TEST(BatchSettings, SampleOptionsAreChecked) {
  struct Case {
    std::string options, message;
  };
  const std::vector<Case> cases = {
      {"--samples 0 --results out", "--samples wants graph, every, none or an interval in seconds above 0, not 0"},
      {"--samples each --results out", "not each"},
      {"--samples every", "--samples needs --results"},
      {"--params a.toml --example", "--params and --example both give the set"},
      {"--write-params w.toml --set 6=0.7,0.9", "--write-params writes one set, and these --set options sweep 2"},
  };
  TempDir dir("settings-options");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const e2e::RunResult r =
        e2e::runCommand("cd " + q(dir.path.string()) + " && " + tulem + " --batch --example " + c.options);
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(dir.path));
  }
}

}  // namespace
}  // namespace edrive
