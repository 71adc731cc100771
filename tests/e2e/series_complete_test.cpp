// tulem-98 from the menu through the calculation as a user goes: the mode screens
// and the knee points feeding real runs of the series model, the braking kinds
// continued from the example's start, and the listing on the screen and printer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "series/model/series_drive_model.h"
#include "support/program_rig.h"
#include "results/listing.h"
#include "series/screens/series_profile.h"
#include "series/model/series_state.h"
#include "interactive/drive_program.h"
#include "shell/main_loop.h"
#include "support/headless_rig.h"
#include "text/number_format.h"
#include "support/programs_under_test.h"

namespace edrive {
namespace {

using testing::TempDir;

// The whole program state of tulem-98 with its calculation and its parameter
// screens, run from the first menu until the script runs out.
struct SeriesSession : testing::ProgramRig {
  explicit SeriesSession(std::string_view script, Options options = {}, PlatformSettings settings = {})
      : ProgramRig(seriesProfile(), script, std::move(settings), options.trace) {}

  void run() { runMenu(); }
  std::string row(int r) const {
    std::string s = rig.row(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  bool screenHas(const std::string& text) const {
    for (int r = 1; r <= 30; ++r)
      if (rig.row(r).find(text) != std::string::npos) return true;
    return false;
  }
  double W2() const { return program.core.simulation.y[seriesState::W2]; }
};

// F4, Esc: the example start; its two stage switches (15 and 30 rad/s) each wait
// for a key, then the run goes to the end of its axis and the result view.
const std::string exampleStart = "F4 Esc x x ";

std::vector<std::string> fileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::vector<double>> traceRows(const std::filesystem::path& path) {
  std::vector<std::vector<double>> rows;
  const auto lines = fileLines(path);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<double> row;
    std::istringstream in(lines[i]);
    for (std::string cell; std::getline(in, cell, ',');) row.push_back(std::stod(cell));
    rows.push_back(row);
  }
  return rows;
}

TEST(SeriesComplete, EachBrakingKindContinuedFromTheExampleStartEndsAtZeroSpeed) {
  SeriesSession start(exampleStart);
  start.run();
  const RunFigures afterStart = start.program.core.simulation.figures;
  ASSERT_GE(start.program.core.simulation.t, 21.0);
  ASSERT_GT(start.W2(), 0.5);

  struct Case {
    std::string name, keys;
  } cases[] = {
      {"counter-current", "Enter"},
      {"dynamic, self-excited", "Down Enter"},
      // 100 A of the rated 125 A in the field.
      {"dynamic, independent excitation", "Down Down Enter Enter 100 Enter Esc"},
  };
  for (const Case& c : cases) {
    // F9 to the menu, item 22, braking, the kind; Esc, "Расчет продолжить".
    SeriesSession t(exampleStart + "F9 Up Up Enter Down Enter " + c.keys + " Esc Enter");
    t.run();
    const SimulationState& s = t.program.core.simulation;
    EXPECT_TRUE(t.screenHas("F1-помощь, F5-продолжить расчет")) << c.name;
    // The continued run started a new axis from the steady state and stopped at
    // the first step with W2 <= 0.
    EXPECT_LE(t.W2(), 0.0) << c.name;
    EXPECT_GT(t.W2(), -0.05) << c.name;
    EXPECT_FALSE(s.zeroSpeedStopArmed) << c.name;
    EXPECT_GT(s.t, 0.0) << c.name;
    EXPECT_LT(s.t, 20.0) << c.name;
    EXPECT_EQ(t.program.core.inputs.stage, 5) << c.name;
    EXPECT_EQ(t.program.core.inputs.brakingMode, BrakingMode::Braking) << c.name;

    const double supplied = s.figures.electricalEnergy - afterStart.electricalEnergy;
    if (c.name == "counter-current") {
      EXPECT_GT(supplied, 0.0) << c.name << ": U·I with U = -1 and a reversed current";
    } else if (c.name == "dynamic, self-excited") {
      EXPECT_EQ(s.figures.electricalEnergy, afterStart.electricalEnergy) << c.name << ": nothing comes from the supply";
    } else {
      // Iвозб*·h·Uн·Iн every step: 100 A at 220 V for the braking time.
      EXPECT_NEAR(supplied, 100.0 * 220.0 * s.t, 1e-6 * supplied) << c.name;
      EXPECT_EQ(t.program.core.inputs.fluxMode, FluxMode::ExcitationCurrent) << c.name;
    }
    EXPECT_GT(s.figures.currentSquaredTime, afterStart.currentSquaredTime) << c.name;
  }
}

TEST(SeriesComplete, SwitchingByTimeWithZeroTimesPausesOnThreeConsecutivePasses) {
  TempDir dir("series-zero-times");
  Options options;
  options.trace = (dir.path / "trace.csv").string();
  // Item 22, start, "контроль по времени ", leave the times at 0; Esc starts.
  const std::string setUp = "F4 Up Up Enter Enter Down Enter Esc Esc ";

  // Two keys: the run waits at the third pause, after two steps.
  SeriesSession paused(setUp + "x x", options);
  paused.run();
  EXPECT_TRUE(paused.screenHas(" Для продолжения расчета нажмите любую клавишу !"));
  auto rows = traceRows(options.trace.path());
  ASSERT_EQ(rows.size(), 2u);

  SeriesSession t(setUp + "x x x", options);
  t.run();
  rows = traceRows(options.trace.path());
  ASSERT_GE(rows.size(), 4u);
  const double Rn = 220.0 / 125.0;
  struct Expected {
    double stage, R;
  } expected[] = {{2, 0.92 / Rn}, {3, 0.66 / Rn}, {4, 1.51 / Rn}, {4, 0.1 / Rn}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i][0], static_cast<double>(i + 1)) << "row " << i;
    EXPECT_EQ(rows[i][2], expected[i].stage) << "pass " << i + 1;
    EXPECT_DOUBLE_EQ(rows[i][3], expected[i].R) << "pass " << i + 1;
  }
  EXPECT_EQ(t.program.core.parameters.entry[70], 2);
}

TEST(SeriesComplete, AZeroSpeedKneePointGivesTheCatalogueMessageThenTheTable) {
  // Item 21, Esc to the table, point 1 = (0.5, 0), Esc to the menu, Esc to run.
  const std::string keys = "F4 Up Up Up Enter Esc Enter 0.5 Enter 0 Enter Esc Esc";
  SeriesSession message(keys);
  message.run();
  EXPECT_TRUE(message.screenHas("Проверьте правильность"));
  EXPECT_TRUE(message.screenHas("каталожной  характеристики"));
  EXPECT_EQ(message.program.core.simulation.N, 0);

  SeriesSession table(keys + " Space");
  table.run();
  EXPECT_TRUE(table.screenHas("номер"));
  EXPECT_TRUE(table.screenHas("[ F1-помощь  Enter-ввод  Esc-выход ]"));
  EXPECT_NE(table.row(8).find("  1       0.50      0.00"), std::string::npos) << table.row(8);
  // Corrected there, the run goes ahead.
  SeriesSession fixed(keys + " Space Enter Enter 2.2 Enter Esc Esc x x");
  fixed.run();
  EXPECT_EQ(fixed.program.core.simulation.N, 526);
}

TEST(SeriesComplete, F6DuringARunArmsAStopTimeThatEndsIt) {
  // F6 a few steps into the example start: stop at t = 2 s, medium speed.
  SeriesSession t("F4 Esc ~40 F6 Up Enter 2 Enter Down Enter x x");
  t.run();
  const SimulationState& s = t.program.core.simulation;
  EXPECT_TRUE(t.screenHas("F1-помощь, F5-продолжить расчет"));
  EXPECT_GE(s.t, 2.0);
  EXPECT_LT(s.t, 2.0 + 0.002 + 1e-9);
  EXPECT_FALSE(t.program.core.run.stopTimeArmed);
  EXPECT_EQ(t.program.core.run.speedLevel, 2);
  EXPECT_EQ(t.program.core.run.stepDelay, 300);
}

TEST(SeriesComplete, F6AtAStagePauseAndInTheResultViewRedrawsWhatWasBelow) {
  SeriesSession paused("F4 Esc F6 Down Down Enter");
  paused.run();
  EXPECT_EQ(paused.program.core.run.stepDelay, 30000);
  EXPECT_TRUE(paused.screenHas(" Для продолжения расчета нажмите любую клавишу !"));
  EXPECT_FALSE(paused.screenHas("Скорость расчета"));

  SeriesSession view(exampleStart + "F6 Up Up Enter 5 Enter Esc");
  view.run();
  EXPECT_TRUE(view.program.core.run.stopPathArmed);
  EXPECT_EQ(view.program.core.run.stopPath, 5);
  EXPECT_TRUE(view.screenHas("F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры"));
  EXPECT_FALSE(view.screenHas("Скорость расчета"));
}

TEST(SeriesComplete, ExampleListingWithStep25PagesOnTheScreenAndReachesThePrinterWhole) {
  TempDir dir("series-listing");
  const auto printerFile = dir.path / "TULEM-98.PRN";
  PlatformSettings settings;
  settings.printerTarget = printerFile.string();
  const std::string listing = exampleStart + "F8 Up Enter 25 Enter";

  SeriesSession firstPage(listing, {}, settings);
  firstPage.run();
  const SimulationState& s = firstPage.program.core.simulation;
  ASSERT_EQ(s.N, 526);
  const std::vector<int> samples = listedSamples(s.N, 25);
  ASSERT_EQ(samples.size(), 22u);
  auto screenRow = [&s](int j) {
    const ResultPoint& p = s.samples.column(j);
    return formatNumber("##.###", j / s.bases.Kt) + " " + formatNumber("########.####", p.W2 * s.bases.speedBase) +
           " " + formatNumber("########.####", p.M * s.bases.ratedTorque) + " " +
           formatNumber("########.####", p.I * s.bases.ratedCurrent);
  };
  EXPECT_EQ(firstPage.row(2), " время       скорость        момент        ток");
  for (int i = 0; i < 21; ++i)
    EXPECT_EQ(firstPage.row(6 + i), screenRow(samples[static_cast<std::size_t>(i)])) << "row " << 6 + i;
  EXPECT_EQ(firstPage.row(6), " 0.040" + firstPage.row(6).substr(6));
  EXPECT_EQ(firstPage.row(28), "Для продолжения нажмите любую клавишу ([Esc] - выход).");

  SeriesSession secondPage(listing + " Space", {}, settings);
  secondPage.run();
  EXPECT_EQ(secondPage.row(6), screenRow(526));
  EXPECT_EQ(secondPage.row(7), "---------------------конец таблицы----------------------");

  // The whole table on the printer, matching the stored samples times the working
  // rated values; then back in the result view with the run kept.
  std::filesystem::remove(printerFile);
  SeriesSession whole(listing + " Space Space", {}, settings);
  whole.run();
  const SimulationState& w = whole.program.core.simulation;
  const auto lines = fileLines(printerFile);
  ASSERT_EQ(lines.size(), 5u + 22u + 1u);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int j = samples[i];
    const ResultPoint& p = w.samples.column(j);
    const std::string expected = formatNumber("##.###", j / 25.0) + formatNumber("########.####", p.W2 * 64.4) +
                                 formatNumber("########.####", p.M * 375) + formatNumber("########.####", p.I * 125);
    EXPECT_EQ(lines[5 + i], expected) << "sample " << j;
  }
  EXPECT_EQ(lines.back(), "---------------------конец таблицы----------------------");
  EXPECT_TRUE(whole.screenHas("F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры"));
  EXPECT_EQ(w.N, 526);
}

TEST(SeriesComplete, APrinterThatCannotBeWrittenReachesTheErrorTrapAndTheRunStays) {
  PlatformSettings settings;
  settings.printerTarget = "/dev/full";  // accepts the open, fails when the job is handed over
  // One page prompt, then the footer and the end of the job, which fails.
  const std::string keys = exampleStart + "F8 Up Enter 25 Enter Space";

  SeriesSession trapped(keys, {}, settings);
  trapped.run();
  EXPECT_TRUE(trapped.screenHas(" ОШИБКА  61"));
  const int N = trapped.program.core.simulation.N;
  EXPECT_EQ(N, 526);

  // After the key: the menu; Esc there offers to continue the run still in memory.
  SeriesSession menu(keys + " Space Esc", {}, settings);
  menu.run();
  EXPECT_TRUE(menu.screenHas("  Расчет продолжить  "));
  EXPECT_EQ(menu.program.core.simulation.N, 526);
  EXPECT_GT(menu.program.core.simulation.samples.column(526).W2, 0.5);
  // F10 is live again: the listing's keys were not left off.
  EXPECT_EQ(menu.rig.platform.keys.state(10), KeyEvents::State::On);
}


// The built program, as a user runs it: the title takes a key, then the menu.
e2e::RunResult runTulem(const std::string& keys, const std::string& dump, const std::string& extra) {
  return e2e::runCommand(e2e::shellQuote(EDRIVE_TULEM_EXE) + " --headless --keys " + e2e::shellQuote(keys) +
                         " --text-dump " + e2e::shellQuote(dump) + " " + extra);
}

// n bytes of a row of a text dump from a column on; for rows whose cells up to
// there are ASCII.
std::string column(const std::string& dump, int row, int col, int n) {
  const auto lines = [&dump] {
    std::vector<std::string> v;
    std::istringstream in(dump);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }();
  if (row > static_cast<int>(lines.size())) return {};
  const std::string& line = lines[static_cast<std::size_t>(row - 1)];
  return static_cast<std::size_t>(col - 1) < line.size() ? line.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n)) : std::string();
}

TEST(SeriesCompleteProgram, ListingOfTheExampleReachesThePrinterAsTheTraceStoredIt) {
  testing::TempDir dir("tulem-listing");
  const std::string extra = "--printer " + e2e::shellQuote(dir / "TULEM-98.PRN") + " --trace " +
                            e2e::shellQuote(dir / "trace.csv");
  const std::string keys = "Space F4 Esc x x F8 Up Enter 25 Enter";

  // The script ends at the first page prompt.
  e2e::RunResult page = runTulem(keys, dir / "page.txt", extra);
  ASSERT_EQ(page.exitCode, 0) << page.out;
  const std::string screen = testing::readBytes(dir / "page.txt");
  EXPECT_NE(screen.find("\n время       скорость        момент        ток\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Для продолжения нажмите любую клавишу ([Esc] - выход)."), std::string::npos) << screen;
  EXPECT_EQ(column(screen, 6, 1, 6), " 0.040");
  EXPECT_EQ(column(screen, 26, 1, 6), "20.040");  // sample 501: the 21st of the page

  std::filesystem::remove(dir.path / "TULEM-98.PRN");
  e2e::RunResult whole = runTulem(keys + " Space Space", dir / "whole.txt", extra);
  ASSERT_EQ(whole.exitCode, 0) << whole.out;
  EXPECT_NE(testing::readBytes(dir / "whole.txt").find("F1-помощь, F5-продолжить расчет"), std::string::npos);

  // The stored columns, rebuilt from the trace: column j holds the last step with
  // floor(t·Kt) = j − 1 (Kt = 25 for Tпп = 20 s; every column has steps of its own).
  std::vector<ResultPoint> columns(600);
  int N = 0;
  for (const auto& row : traceRows(dir.path / "trace.csv")) {
    const int j = static_cast<int>(std::floor(row[1] * 25.0)) + 1;
    columns[static_cast<std::size_t>(j)] = {row[8], row[9], row[4]};  // W2, M, I
    N = std::max(N, j);
  }
  ASSERT_EQ(N, 526);
  const auto lines = fileLines(dir.path / "TULEM-98.PRN");
  const std::vector<int> samples = listedSamples(N, 25);
  ASSERT_EQ(lines.size(), 5u + samples.size() + 1u);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int j = samples[i];
    const ResultPoint& p = columns[static_cast<std::size_t>(j)];
    const std::string expected = formatNumber("##.###", j / 25.0) + formatNumber("########.####", p.W2 * 64.4) +
                                 formatNumber("########.####", p.M * 375) + formatNumber("########.####", p.I * 125);
    EXPECT_EQ(lines[5 + i], expected) << "sample " << j;
  }
  EXPECT_EQ(lines.back(), "---------------------конец таблицы----------------------");
}

TEST(SeriesCompleteProgram, BadKneePointAndPrinterFaultAsTheUserSeesThem) {
  testing::TempDir dir("tulem-faults");
  e2e::RunResult knee = runTulem("Space F4 Up Up Up Enter Esc Enter 0.5 Enter 0 Enter Esc Esc Space",
                                 dir / "knee.txt", "");
  ASSERT_EQ(knee.exitCode, 0) << knee.out;
  const std::string table = testing::readBytes(dir / "knee.txt");
  EXPECT_NE(table.find("[ F1-помощь  Enter-ввод  Esc-выход ]"), std::string::npos) << table;
  EXPECT_NE(table.find("0.50      0.00"), std::string::npos) << table;

  e2e::RunResult fault = runTulem("Space F4 Esc x x F8 Up Enter 25 Enter Space", dir / "fault.txt",
                                  "--printer /dev/full");
  ASSERT_EQ(fault.exitCode, 0) << fault.out;
  EXPECT_NE(testing::readBytes(dir / "fault.txt").find(" ОШИБКА  61"), std::string::npos);

  // The key after the message: the menu; Esc offers to continue the run kept in memory.
  e2e::RunResult kept = runTulem("Space F4 Esc x x F8 Up Enter 25 Enter Space Space Esc", dir / "kept.txt",
                                 "--printer /dev/full");
  ASSERT_EQ(kept.exitCode, 0) << kept.out;
  EXPECT_NE(testing::readBytes(dir / "kept.txt").find("  Расчет продолжить  "), std::string::npos);
}

}  // namespace
}  // namespace edrive
