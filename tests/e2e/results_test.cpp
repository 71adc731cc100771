// The result files of the built programs: a batch computes what the window computes,
// a sweep what its runs one at a time compute, a refused set has its row and exit 3,
// and a directory torn by a kill takes the next run as if nothing had happened.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <filesystem>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_program.h"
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
const std::string drivePlot = e2e::shellQuote((fs::path(EDRIVE_TULEM_EXE).parent_path() / "drive-plot").string());
const std::string clock = " --clock 1999-03-07T10:20:30";

std::string q(const std::string& s) { return e2e::shellQuote(s); }

// The --trace file as rows of named doubles.
std::vector<std::map<std::string, double>> readTrace(const fs::path& file) {
  const std::string text = readBytes(file);
  std::size_t pos = 0;
  const std::vector<std::string> header = record::readRecord(text, pos).fields;
  std::vector<std::map<std::string, double>> rows;
  for (;;) {
    record::CsvRecord r = record::readRecord(text, pos);
    if (r.fields.empty()) break;
    std::map<std::string, double> row;
    for (std::size_t i = 0; i < header.size() && i < r.fields.size(); ++i)
      row[header[i]] = record::parseNumberCell(r.fields[i]).value_or(-1e300);
    rows.push_back(row);
  }
  return rows;
}

struct ExampleCase {
  std::string exe;
  std::string keys;  // the same run in a headless session
  double In, Mn, Wbase;
  int columns;       // N of the example run
  bool flux;
};

// samples.csv of the example run starts at t = 0 and then holds the sample table in
// physical units: each row a step of the trace (the last of its column), multiplied
// by the run's bases; runs.csv's peaks are the largest over every step of the trace;
// the batch gives byte for byte what the headless session gives.
TEST(ResultFiles, ExampleSamplesAreTheTraceInPhysicalUnitsInBatchAndSession) {
  const std::vector<ExampleCase> cases = {
      {tulem, "Space F4 Esc x x", 125, 375, 64.4, 527, false},
      {kasin, "Space x F4 Esc x x x", 14, 20.86, 147.65, 527, true},
  };
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.exe);
    TempDir dir("results-example");
    const e2e::RunResult batch = e2e::runCommand(c.exe + " --batch --example" + clock + " --results " +
                                                 q(dir / "batch") + " --trace " + q(dir / "batch.csv"));
    ASSERT_EQ(batch.exitCode, 0) << batch.out;
    const e2e::RunResult session =
        e2e::runCommand(c.exe + " --headless --keys " + q(c.keys) + clock + " --results " + q(dir / "session") +
                        " --trace " + q(dir / "session.csv"));
    ASSERT_EQ(session.exitCode, 0) << session.out;

    EXPECT_EQ(readBytes(dir / "batch.csv"), readBytes(dir / "session.csv"));
    EXPECT_EQ(readBytes(dir / "batch/samples.csv"), readBytes(dir / "session/samples.csv"));
    EXPECT_EQ(readBytes(dir / "batch/runs.csv"), readBytes(dir / "session/runs.csv"));
    EXPECT_TRUE(fs::exists(dir / "session/plot.pdf")) << "a session with --results draws its plots at the end";

    const std::vector<record::RunRecord> runs = record::readResults(dir / "batch");
    ASSERT_EQ(runs.size(), 1u);
    const record::SampleRows& s = runs[0].samples;
    ASSERT_EQ(s.rowCount(), static_cast<std::size_t>(c.columns));
    EXPECT_EQ(s.columnIndex("F") != record::SampleRows::npos, c.flux);

    const auto trace = readTrace(dir / "batch.csv");
    std::map<double, std::size_t> stepAt;
    for (std::size_t k = 0; k < trace.size(); ++k) stepAt[trace[k].at("t")] = k;
    double Kt = 0;
    for (const record::ParameterEntry& e : runs[0].entries)
      if (e.name == "transientTime") Kt = 500.0 / e.value;
    auto col = [&](std::size_t row, const char* name) { return s.row(row)[s.columnIndex(name)]; };
    // Row 1: the drive at rest at t = 0, before the first step.
    for (const char* name : {"t_s", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L"}) EXPECT_EQ(col(0, name), 0.0) << name;
    EXPECT_EQ(col(0, "stage"), 1.0);

    struct Largest {
      const char* symbol;
      double base;
      bool magnitude;
      record::Peak peak;
    };
    const std::vector<Largest> peaks = {{"I", c.In, true, {runs[0].peakCurrent, runs[0].peakCurrentTime}},
                                        {"M", c.Mn, true, runs[0].peakTorque},
                                        {"M12", c.Mn, true, runs[0].peakElasticTorque},
                                        {"W1", c.Wbase, false, runs[0].largestMotorSpeed},
                                        {"W2", c.Wbase, false, runs[0].largestMemberSpeed}};
    for (const Largest& p : peaks) {
      SCOPED_TRACE(p.symbol);
      double best = -INFINITY, at = 0;
      for (const auto& step : trace) {
        const double v = p.magnitude ? std::fabs(step.at(p.symbol) * p.base) : step.at(p.symbol) * p.base;
        if (v > best) best = v, at = step.at("t");
      }
      EXPECT_EQ(p.peak.value, best);
      EXPECT_EQ(p.peak.t, at);
    }

    for (std::size_t j = 1; j < s.rowCount(); ++j) {
      SCOPED_TRACE("sample row " + std::to_string(j + 1));
      ASSERT_TRUE(stepAt.count(col(j, "t_s")));
      const auto& step = trace[stepAt[col(j, "t_s")]];
      EXPECT_EQ(col(j, "stage"), step.at("stage"));
      EXPECT_EQ(col(j, "I_A"), step.at("I") * c.In);
      EXPECT_EQ(col(j, "M_Nm"), step.at("M") * c.Mn);
      EXPECT_EQ(col(j, "W1_rad_s"), step.at("W1") * c.Wbase);
      EXPECT_EQ(col(j, "W2_rad_s"), step.at("W2") * c.Wbase);
      EXPECT_EQ(col(j, "M12_Nm"), step.at("M12") * c.Mn);
      EXPECT_EQ(col(j, "L"), step.at("L"));
      if (c.flux) {
        EXPECT_EQ(col(j, "F"), step.at("F"));
      }
      // The last step of its time column: the next step lies in a later column.
      const std::size_t k = stepAt[col(j, "t_s")];
      if (j + 1 < s.rowCount()) {
        ASSERT_LT(k + 1, trace.size());
        EXPECT_LT(std::floor(step.at("t") * Kt), std::floor(trace[k + 1].at("t") * Kt));
      }
    }
  }
}

// A sweep over the cores gives the runs that one process a value gives, in the same
// order, to the last bit.
TEST(ResultFiles, ASweepEqualsItsRunsOneAtATime) {
  TempDir dir("results-sweep");
  const e2e::RunResult sweep =
      e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(dir / "sweep") +
                      " --set startResistance1=0.7,0.92,1.2 --set transientTime=10:20:5");
  ASSERT_EQ(sweep.exitCode, 0) << sweep.out;
  for (const char* r1 : {"0.7", "0.92", "1.2"})
    for (const char* tpp : {"10", "15", "20"}) {
      const e2e::RunResult one = e2e::runCommand(tulem + " --batch --example" + clock + " --results " +
                                                 q(dir / "single") + " --set 6=" + r1 + " --set 19=" + tpp);
      ASSERT_EQ(one.exitCode, 0) << one.out;
    }
  EXPECT_EQ(readBytes(dir / "sweep/samples.csv"), readBytes(dir / "single/samples.csv"));
  EXPECT_EQ(readBytes(dir / "sweep/runs.csv"), readBytes(dir / "single/runs.csv"));
  EXPECT_EQ(record::readResults(dir / "sweep").size(), 9u);
  // One summary line a run, in sweep order.
  EXPECT_NE(sweep.out.find("run 1: completed"), std::string::npos);
  EXPECT_NE(sweep.out.find("run 9: completed"), std::string::npos);
  EXPECT_LT(sweep.out.find("startResistance1 = 0.7, transientTime = 20"),
            sweep.out.find("startResistance1 = 0.92, transientTime = 10"));
}

// Whatever path EDRIVE_SIMD names, a sweep's files and summary lines are those of
// its runs made one at a time, run-time errors among them (the batch runs its
// sweeps on the scalar run loop for now, as the lanes keep no step peaks).
TEST(ResultFiles, ASweepOnEveryPathEqualsItsRunsOneAtATime) {
  struct Case {
    std::string exe;
    std::string entry;                // swept with --set entry=values
    std::vector<std::string> values;  // each also run alone
    std::string common;               // more --set options for every run
    int exitCode;
    std::string run2;                 // in the summary of run 2, where it says more than "completed"
  };
  const std::vector<Case> cases = {
      // h = 0.0037 ends on its own column count.
      {tulem, "integrationStep", {"0.002", "0.0045", "0.0037", "0.001", "0.004", "0.0025", "0.003", "0.0015", "0.005"}, "",
       0, ""},
      // R1 = 0 divides by zero in the run preparation (error 11); the others switch at their own times.
      {kasin, "startResistance1", {"10.6", "0", "8", "12", "9.5", "11", "7", "13", "10"}, " --set transientTime=3", 3,
       "run 2: error 11 (division by zero)"},
  };
  for (const Case& c : cases) {
    TempDir dir("results-lanes");
    std::string joined;
    for (const std::string& v : c.values) joined += (joined.empty() ? "" : ",") + v;
    std::string alone;
    for (const std::string& v : c.values)
      alone += e2e::runCommand("EDRIVE_SIMD=scalar " + c.exe + " --batch --example" + clock + " --results " +
                               q(dir / "alone") + c.common +
                               " --set " + c.entry + "=" + v).out;
    for (const char* path : {"scalar", "avx2", "avx512"}) {
      const fs::path out = dir / path;
      const e2e::RunResult sweep = e2e::runCommand(std::string("EDRIVE_SIMD=") + path + " " + c.exe + " --batch --example" +
                                                   clock + " --results " + q(out) + c.common + " --set " + c.entry +
                                                   "=" + joined);
      EXPECT_EQ(sweep.exitCode, c.exitCode) << path << ": " << sweep.out;
      EXPECT_EQ(readBytes(out / "samples.csv"), readBytes(dir / "alone/samples.csv")) << c.entry << ", " << path;
      EXPECT_EQ(readBytes(out / "runs.csv"), readBytes(dir / "alone/runs.csv")) << c.entry << ", " << path;
      if (!c.run2.empty()) {
        EXPECT_NE(sweep.out.find(c.run2), std::string::npos) << sweep.out;
      }
    }
  }
}

// A single batch run takes the one-lane loop unless EDRIVE_SIMD=scalar asks for the
// scalar model; both write the same files and summary, to the last byte: for both
// programs, a run that switches its stages, and brakings that stop at zero speed.
TEST(ResultFiles, ASingleRunInOneLaneEqualsTheScalarRun) {
  const std::vector<std::string> cases = {
      tulem + " --batch --example",
      tulem + " --batch --example --set integrationStep=0.0037 --set startResistance1=0.6",
      tulem + " --batch --example --set mode=braking --set brakingKind=counterCurrent"
              " --set initialMotorSpeed=60 --set initialMemberSpeed=60",
      kasin + " --batch --example",
      kasin + " --batch --example --set mode=braking --set brakingKind=counterCurrent --set initialMotorSpeed=140"
              " --set initialMemberSpeed=140 --set initialFlux=1",
      kasin + " --batch --example --set startResistance1=0",  // error 11 in the preparation
  };
  for (const std::string& command : cases) {
    SCOPED_TRACE(command);
    TempDir dir("results-one-lane");
    const e2e::RunResult scalar = e2e::runCommand("EDRIVE_SIMD=scalar " + command + clock + " --results " + q(dir / "scalar"));
    const e2e::RunResult lane = e2e::runCommand(command + clock + " --results " + q(dir / "lane"));
    EXPECT_EQ(lane.exitCode, scalar.exitCode);
    EXPECT_EQ(lane.out, scalar.out);
    EXPECT_EQ(readBytes(dir / "lane/samples.csv"), readBytes(dir / "scalar/samples.csv"));
    EXPECT_EQ(readBytes(dir / "lane/runs.csv"), readBytes(dir / "scalar/runs.csv"));
  }
}

// --no-plots: the runs are written, the plots and the report are not, in a batch as
// in a session.
TEST(ResultFiles, NoPlotsLeavesOutThePlotsAndTheReport) {
  const std::string modes[] = {" --batch --example", " --headless --keys 'Space F4 Esc x x'"};
  for (const std::string& mode : modes) {
    TempDir dir("results-no-plots");
    const e2e::RunResult r = e2e::runCommand(tulem + mode + " --no-plots --results " + q(dir / "out"));
    ASSERT_EQ(r.exitCode, 0) << mode << r.out;
    EXPECT_EQ(record::readResults(dir.path / "out").size(), 1u) << mode;
    for (const char* name : {"plot.svg", "plot.pdf", "report.pdf"})
      EXPECT_FALSE(fs::exists(dir.path / "out" / name)) << mode << " " << name;
  }
}

// The plot.svg a batch draws beside its PDFs is the one drive-plot draws of the
// directory alone, byte for byte: with a few runs, and with a band of many.
TEST(ResultFiles, ABatchsPlotIsTheOneDrivePlotDrawsOfItsDirectory) {
  const std::string cases[] = {kasin + " --batch --example --set ratedVoltage=200,210",
                               tulem + " --batch --example --set ratedVoltage=200:229:1"};
  for (const std::string& batch : cases) {
    SCOPED_TRACE(batch);
    TempDir dir("results-plot-alone");
    ASSERT_EQ(e2e::runCommand(batch + " --results " + q(dir / "out")).exitCode, 0);
    ASSERT_EQ(e2e::runCommand(drivePlot + " -o " + q(dir / "alone.svg") + " " + q(dir / "out")).exitCode, 0);
    EXPECT_TRUE(readBytes(dir.path / "out" / "plot.svg") == readBytes(dir.path / "alone.svg"));
  }
}

TEST(ResultFiles, ARefusedSetInASweepHasItsRowAndExitThree) {
  TempDir dir("results-refused");
  const e2e::RunResult r = e2e::runCommand(tulem + " --batch --example --results " + q(dir / "out") +
                                           " --set kneeSpeed1=2.2,0,2.2");
  EXPECT_EQ(r.exitCode, 3) << r.out;
  EXPECT_NE(r.out.find("run 2 refused: a knee point of the natural characteristic is zero (entry 50 kneeSpeed1 = 0)"),
            std::string::npos)
      << r.out;
  const std::vector<record::RunRecord> runs = record::readResults(dir / "out");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].outcome, Outcome::completed);
  EXPECT_EQ(runs[1].outcome, Outcome::refused);
  EXPECT_EQ(runs[1].errorNumber, 0);
  // The programs' own words stay in the result files.
  EXPECT_EQ(runs[1].message, "Проверьте правильность каталожной  характеристики (entry 50 kneeSpeed1 = 0)");
  EXPECT_EQ(runs[1].samples.rowCount(), 0u);
  EXPECT_EQ(runs[2].outcome, Outcome::completed);
}

// Bad sweeps, and values no drive can have, are refused before anything runs, with
// the entry's name and the rule: no directory appears.
TEST(ResultFiles, UnknownNamesAndValuesOutsideTheirFieldAreRefusedFirst) {
  struct Case {
    std::string set, message;
  };
  const std::vector<Case> cases = {
      {"startResistance9=1", "--set startResistance9: no such entry or setting; did you mean startResistance1?"},
      {"ratedCurrent=-125", "--set ratedCurrent=-125: ratedCurrent must be above 0"},
      {"integrationStep=0.002,0", "--set integrationStep=0: integrationStep must be above 0"},
      {"transmissionEfficiency=1.5", "transmissionEfficiency must be above 0 and at most 1"},
      {"elasticTimeConstant=-1", "elasticTimeConstant must be 0 or more"},
      {"mode=brake", "--set mode=brake: mode is one of start, braking"},
      {"brakingKind=3,4", "brakingKind is one of counterCurrent, dynamicSelfExcited, dynamicIndependent"},
      {"initialCurrent=high", "initialCurrent takes a number"},
      {"ratedSpeed=fast", "ratedSpeed takes numbers"},
      {"kneeCount=21", "kneeCount=21: outside 0 … 20"},
      {"loadKind=1.5", "loadKind=1.5: not a whole number"},
      {"loadKind=3", "loadKind=3: outside 1 … 2"},
      {"firstKneeFlux=0.5", "not set by hand"},
      {"6=1:2:-1", "the step does not lead from FROM to TO"},
      {"6=0.5,100000", "startResistance1=100000: outside -99999.99999 … 99999.99999"},
      {"6=0.5,0.7", "startResistance1 is set twice"},
  };
  TempDir dir("results-bad-set");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const e2e::RunResult r = e2e::runCommand(tulem + " --batch --example --results " + q(dir / "out") +
                                             " --set " + q(c.set) + " --set 6=1");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
  const e2e::RunResult help = e2e::runCommand(kasin + " --help");
  EXPECT_NE(help.out.find("18 startResistance1 [Ω]  0 to 99.99"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find(" 2 ratedCurrent [A]  above 0, to 99999.99999"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("12 transmissionEfficiency [p.u.]  above 0, to 1"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("brakingKind  dynamic, counterCurrent"), std::string::npos) << help.out;
}

// A run killed while it was being appended leaves a torn tail (a fixture: a real
// run's sample rows, and half of its runs.csv row). The next batch cuts it off and
// numbers on after the last whole run.
TEST(ResultFiles, ADirectoryTornByAKillTakesTheNextRunWhole) {
  TempDir dir("results-torn");
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(dir / "a") +
                            " --set 6=0.7,0.92").exitCode, 0);
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(dir / "b") +
                            " --set 6=0.7").exitCode, 0);
  // b as a kill after run 2's samples and half its row would leave it.
  const std::string samples = readBytes(dir / "a/samples.csv");
  const std::string rows = readBytes(dir / "a/runs.csv");
  const std::size_t lastRow = rows.rfind("\r\n2,");
  ASSERT_NE(lastRow, std::string::npos);
  writeBytes(dir / "b/samples.csv", samples);
  writeBytes(dir / "b/runs.csv", rows.substr(0, lastRow + 2 + 40));

  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(dir / "b") +
                            " --set 6=0.92").exitCode, 0);
  EXPECT_EQ(readBytes(dir / "b/samples.csv"), samples);
  EXPECT_EQ(readBytes(dir / "b/runs.csv"), rows);
}

// Several batch processes, each with its own directory (as a job runner would start
// them), merged by drive-plot.
TEST(ResultFiles, SeparateBatchDirectoriesMergeInOnePlot) {
  TempDir dir("results-merge");
  const std::string jobs = "for r in 0.7 0.92 1.2; do " + tulem + " --batch --example --set startResistance1=$r --results " +
                           q(dir.path.string()) + "/job-$r >/dev/null & done; wait";
  ASSERT_EQ(e2e::runCommand(jobs).exitCode, 0);
  const std::string plot = e2e::shellQuote(fs::path(EDRIVE_TULEM_EXE).parent_path() / "drive-plot");
  const e2e::RunResult merged = e2e::runCommand(plot + " " + q(dir / "job-0.7") + " " + q(dir / "job-0.92") + " " +
                                                q(dir / "job-1.2") + " -o " + q(dir / "all.svg"));
  ASSERT_EQ(merged.exitCode, 0) << merged.out;
  const std::string svg = readBytes(dir / "all.svg");
  std::size_t paths = 0;
  for (std::size_t p = svg.find("<path"); p != std::string::npos; p = svg.find("<path", p + 1)) ++paths;
  EXPECT_GE(paths, 9u) << "three runs in three panels";
}

// A directory of this machine given as the data directory holds the parameter file;
// a path that names nothing, or a DOS folder that is not there, is told on stderr.
TEST(ResultFiles, AHostDirectoryIsTheDataDirectory) {
  TempDir dir("results-host-dir");
  fs::create_directories(dir.path / "drives");
  const e2e::RunResult saved = e2e::runCommand(tulem + " --headless --keys 'Space F4 F2' " + q(dir / "drives"));
  ASSERT_EQ(saved.exitCode, 0) << saved.out;
  EXPECT_EQ(saved.out, "");
  ASSERT_TRUE(fs::exists(dir.path / "drives/TULEM.DAT"));
  ASSERT_EQ(e2e::runCommand(tulem + " --batch" + clock + " --results " + q(dir / "file") + " " + q(dir / "drives")).exitCode, 0);
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(dir / "example")).exitCode, 0);
  EXPECT_EQ(readBytes(dir / "file/samples.csv"), readBytes(dir / "example/samples.csv"));

  const e2e::RunResult missing = e2e::runCommand(tulem + " --headless --keys 'Space F10 Enter' " + q(dir / "nothing"));
  EXPECT_NE(missing.out.find("data directory " + dir / "nothing" + ": no such directory"), std::string::npos) << missing.out;
  const e2e::RunResult dos = e2e::runCommand(tulem + " --headless --keys 'Space F10 Enter' --drive C=" +
                                             q(dir.path.string()) + " 'c:\\nofolder\\'");
  EXPECT_NE(dos.out.find("data directory C:\\NOFOLDER\\ not found"), std::string::npos) << dos.out;
}


bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A directory of three runs, then hand-edited: a header that is no runs table's is
// refused by a batch (exit 2, nothing changed) and by drive-plot, naming the directory;
// a last row that lost its line end stays run 3, and the next run is run 4.
TEST(ResultFiles, AnEditedRunsTableIsRefusedOrKeptNeverWiped) {
  TempDir dir("results-edited");
  const std::string out = dir / "out";
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example" + clock + " --results " + q(out) +
                            " --set ratedVoltage=200,210,220").exitCode, 0);
  const std::string runs = readBytes(out + "/runs.csv");
  const std::string samples = readBytes(out + "/samples.csv");
  std::string quoted = runs;
  quoted.replace(quoted.find("ratedSpeed"), 10, "rated\"Speed");
  std::string crOnly;
  for (char c : runs)
    if (c != '\n') crOnly += c;
  for (const std::string& edited : {quoted, crOnly}) {
    SCOPED_TRACE(edited.substr(0, 40));
    writeBytes(out + "/runs.csv", edited);
    const e2e::RunResult batch = e2e::runCommand(tulem + " --batch --example --results " + q(out));
    EXPECT_EQ(batch.exitCode, 2) << batch.out;
    EXPECT_TRUE(mentions(batch.out, out + "/runs.csv line 1: not the header of a runs table")) << batch.out;
    EXPECT_EQ(readBytes(out + "/runs.csv"), edited);
    EXPECT_EQ(readBytes(out + "/samples.csv"), samples);
    const e2e::RunResult plot = e2e::runCommand(drivePlot + " -o " + q(dir / "p.svg") + " " + q(out));
    EXPECT_NE(plot.exitCode, 0) << plot.out;
    EXPECT_TRUE(mentions(plot.out, out + "/runs.csv")) << plot.out;
    EXPECT_FALSE(fs::exists(dir / "p.svg"));
  }

  writeBytes(out + "/runs.csv", runs.substr(0, runs.size() - 2));
  const e2e::RunResult next = e2e::runCommand(tulem + " --batch --example --results " + q(out));
  EXPECT_EQ(next.exitCode, 0) << next.out;
  EXPECT_TRUE(mentions(next.out, "run 4: completed")) << next.out;
  EXPECT_TRUE(mentions(next.out, "tulem-98: results: " + out + "/runs.csv: the last row had no line end")) << next.out;
  EXPECT_EQ(readBytes(out + "/runs.csv").substr(0, runs.size()), runs);
  EXPECT_EQ(readBytes(out + "/samples.csv").substr(0, samples.size()), samples);
}

// A session that makes no run leaves a directory it cannot use as it found it.
TEST(ResultFiles, ASessionRefusesFilesThatAreNotItsProgramsAndTouchesNothing) {
  TempDir dir("results-foreign");
  const std::string out = dir / "out";
  fs::create_directories(out);
  writeBytes(out + "/samples.csv", "time,volt\n0,1\n");
  const e2e::RunResult session = e2e::runCommand(tulem + " --headless --keys 'Space F10 Enter' --results " + q(out));
  EXPECT_EQ(session.exitCode, 2) << session.out;
  EXPECT_TRUE(mentions(session.out, out + "/samples.csv: not the samples table of tulem-98")) << session.out;
  EXPECT_EQ(readBytes(out + "/samples.csv"), "time,volt\n0,1\n");

  // kasin-98's directory is not tulem-98's, whole or with its header alone.
  const std::string kasinDir = dir / "kasin";
  ASSERT_EQ(e2e::runCommand(kasin + " --batch --example --results " + q(kasinDir)).exitCode, 0);
  const std::string kasinRuns = readBytes(kasinDir + "/runs.csv");
  for (const std::string& text : {kasinRuns, kasinRuns.substr(0, kasinRuns.find("\r\n") + 2)}) {
    writeBytes(kasinDir + "/runs.csv", text);
    const e2e::RunResult r = e2e::runCommand(tulem + " --headless --keys 'Space F10 Enter' --results " + q(kasinDir));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_TRUE(mentions(r.out, "use another directory for tulem-98")) << r.out;
    EXPECT_EQ(readBytes(kasinDir + "/runs.csv"), text);
  }
}

// A small file system of its own, filled: runs that cannot be kept fail the session.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::mount("tmpfs", mount_.path.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "no small tmpfs to fill here (" << std::strerror(errno) << ")";
    mounted_ = true;
    writeBytes(mount_.path / "filler", std::string(56 * 1024, 'x'));
  }
  void TearDown() override {
    if (mounted_) ::umount(mount_.path.c_str());
  }
  TempDir mount_{"results-full-disk"};
  bool mounted_ = false;
};

TEST_F(FullDisk, ResultsThatCannotBeWrittenEndASessionWithExitTwo) {
  const e2e::RunResult r =
      e2e::runCommand(tulem + " --headless --keys 'Space F4 Esc x x' --results " + q(mount_ / "out"));
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_TRUE(mentions(r.out, "No space left on device")) << r.out;
  EXPECT_EQ(record::readResults(mount_.path / "out").size(), 0u);
}

// A batch whose group of runs does not fit: nothing of the group stays (not its
// runs.csv room either), the error is told, and the directory reads as before.
TEST_F(FullDisk, ABatchThatCannotWriteItsRunsEndsWithExitTwoAndAWholeDirectory) {
  const e2e::RunResult r = e2e::runCommand(tulem + " --batch --example --no-plots --results " + q(mount_ / "out") +
                                           " --set ratedVoltage=200:210:1");
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_TRUE(mentions(r.out, "No space left on device")) << r.out;
  EXPECT_FALSE(mentions(r.out, "run 1:")) << r.out;  // no summary of a run that is not on disk
  EXPECT_EQ(readBytes(mount_.path / "out" / "runs.csv"), "");
  EXPECT_EQ(record::readResults(mount_.path / "out").size(), 0u);
}

// drive-plot says what is wrong with its output in the words of the file the user named.
TEST(ResultFiles, DrivePlotNamesTheOutputItCannotWrite) {
  TempDir dir("results-plot-output");
  const std::string out = dir / "out";
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example --results " + q(out)).exitCode, 0);
  fs::create_directories(dir.path / "taken.svg");
  struct Case {
    std::string args, message;
  };
  const std::vector<Case> cases = {
      {"-o " + q(dir / "taken.svg"), dir / "taken.svg: Is a directory"},
      {"-o " + q(dir / "missing/p.svg"), dir / "missing/p.svg: No such file or directory"},
      {"-o " + q(dir / "a.svg") + " -o " + q(dir / "b.svg"), "-o is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const e2e::RunResult r = e2e::runCommand(drivePlot + " " + c.args + " " + q(out));
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_TRUE(mentions(r.out, c.message)) << r.out;
    EXPECT_FALSE(mentions(r.out, ".tmp")) << r.out;
  }
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path)) files += entry.path().extension() != ".svg";
  EXPECT_EQ(files, 1u) << "no temporary left beside the outputs";
  EXPECT_FALSE(fs::exists(dir / "a.svg"));
  EXPECT_FALSE(fs::exists(dir / "b.svg"));
}

// The plot temporaries in `dir` (plot.svg.<random>.tmp and the like).
std::size_t plotTemporaries(const fs::path& dir) {
  std::size_t found = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    found += entry.path().extension() == ".tmp" && (name.starts_with("plot.") || name.starts_with("report."));
  }
  return found;
}

// Starts `argv` and sends it `signo` once at least `drawing` plot temporaries are in
// `dir` at the same time; its wait status, or nothing when it ended before that.
std::optional<int> signalWhileDrawing(const std::vector<std::string>& argv, const fs::path& dir,
                                      std::size_t drawing, int signo) {
  std::vector<char*> words;
  for (const std::string& a : argv) words.push_back(const_cast<char*>(a.c_str()));
  words.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::execv(words[0], words.data());
    ::_exit(127);
  }
  int status = 0;
  std::error_code ec;
  while (!fs::is_directory(dir, ec) || plotTemporaries(dir) < drawing) {
    if (::waitpid(child, &status, WNOHANG) == child) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(child, signo);
  ::waitpid(child, &status, 0);
  return status;
}

// A drive-plot ended by a signal while it draws leaves no temporary file behind and
// ends as the signal ends it.
TEST(ResultFiles, DrivePlotStoppedBySignalsLeavesNoTemporary) {
  TempDir dir("results-plot-signal");
  const std::string out = dir / "out";
  ASSERT_EQ(e2e::runCommand(tulem + " --batch --example --results " + q(out) + " --set ratedVoltage=200:259:1").exitCode, 0);
  const fs::path plots = dir.path / "plots";
  fs::create_directories(plots);
  const std::string exe = (fs::path(EDRIVE_TULEM_EXE).parent_path() / "drive-plot").string();
  const std::string report = (plots / "report.pdf").string();
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    const std::optional<int> status = signalWhileDrawing({exe, "--report", "-o", report, out}, plots, 1, signo);
    if (!status) GTEST_SKIP() << "drive-plot ended before it could be stopped";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signo) << *status;
    EXPECT_EQ(plotTemporaries(plots), 0u);
    EXPECT_FALSE(fs::exists(report));
  }
}

// The merge of a sweep's shards draws its three files at the same time: a signal
// while two or more are being drawn leaves none of their temporaries.
TEST(ResultFiles, AMergeStoppedWhileItDrawsLeavesNoTemporary) {
  TempDir dir("results-merge-signal");
  const std::string sweep = tulem + " --batch --example --set ratedVoltage=200:319:1";
  for (const char* k : {"1", "2"})
    ASSERT_EQ(e2e::runCommand(sweep + " --shard " + std::string(k) + "/2 --results " + q(dir / ("s" + std::string(k))))
                  .exitCode,
              0);
  const std::string exe = (fs::path(EDRIVE_TULEM_EXE).parent_path() / "drive-plot").string();
  const fs::path merged = dir.path / "merged";
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signo);
    fs::remove_all(merged);
    const std::optional<int> status =
        signalWhileDrawing({exe, "--merge", merged.string(), dir / "s1", dir / "s2"}, merged, 2, signo);
    if (!status) GTEST_SKIP() << "the merge ended before two of its plots were being drawn";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signo) << *status;
    EXPECT_EQ(plotTemporaries(merged), 0u);
  }
}

}  // namespace
}  // namespace edrive
