// kasin-98 as a newcomer meets it, run headless: the title, the universal curve,
// the menu, and the example drive calculated through its stages, switched by time,
// with a stage passed over, and braked from the end of its start. The screens are
// checked through their text dumps, the calculation through the --trace file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "text/cp866.h"
#include "text/number_format.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

// The example set's bases and resistances (Uн 220 V, Iн 14 A, Mн 20.86 N·m, ω0 147.65 rad/s).
constexpr double In = 14.0, Mn = 20.86, W0 = 147.65, h = 0.001, Kt = 50.0;
const double Rb = 220.0 / 14.0;
const double R1 = 10.6 / Rb, R2 = 6.1 / Rb, R3 = 3.5 / Rb, Rd = 2.02 / Rb, Rt = 54.1 / Rb;

// Past the title and the curve screen, the example set in the menu.
const std::string example = "Space Space F4 ";

struct TraceRow {
  long pass;
  double t;
  int stage;
  double R, I, W1, M12, W2, L, F, M;
};

struct KasinRun {
  int exitCode = -1;
  std::string output;
  std::string screen;                 // the text dump
  std::string header;                 // the trace's first line
  std::vector<std::vector<TraceRow>> runs;  // the trace's rows, a run each
};

KasinRun runKasin(const std::string& keys) {
  testing::TempDir dir("kasin");
  const RunResult r = runCommand(shellQuote(EDRIVE_KASIN_EXE) + " --headless --keys " + shellQuote(keys) +
                                 " --text-dump " + shellQuote(dir / "screen.txt") + " --trace " +
                                 shellQuote(dir / "trace.csv") + " --drive " + shellQuote("E=" + dir.path.string()) +
                                 " --printer " + shellQuote(dir / "printer.txt"));
  KasinRun run;
  run.exitCode = r.exitCode;
  run.output = r.out;
  run.screen = testing::readBytes(dir / "screen.txt");
  std::istringstream trace(testing::readBytes(dir / "trace.csv"));
  std::getline(trace, run.header);
  for (std::string line; std::getline(trace, line);) {
    TraceRow row{};
    char c = 0;
    std::istringstream in(line);
    in >> row.pass >> c >> row.t >> c >> row.stage >> c >> row.R >> c >> row.I >> c >> row.W1 >> c >> row.M12 >> c >>
        row.W2 >> c >> row.L >> c >> row.F >> c >> row.M;
    if (row.pass == 1) run.runs.emplace_back();
    if (!run.runs.empty()) run.runs.back().push_back(row);
  }
  return run;
}

bool shows(const KasinRun& run, const std::string& text) { return run.screen.find(text) != std::string::npos; }

// A line of the current-values block or the listing as the programs write it.
std::string shown(const char* mask, double v) { return formatNumber(mask, v); }
std::string masked(const std::string& mask, double v) { return toUtf8(Text(formatNumber(fromUtf8(mask).bytes(), v))); }

const std::string pauseMessage = " Для продолжения расчета нажмите любую клавишу !";
const std::string resultKeys = "F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры";

TEST(Kasin, StartsWithTheTitleThenTheUniversalCurveThenTheMenu) {
  const KasinRun title = runKasin("");
  EXPECT_EQ(title.exitCode, 0) << title.output;
  EXPECT_FALSE(shows(title, "[ Kasin'98 ]"));

  const KasinRun curve = runKasin("Space");
  EXPECT_TRUE(shows(curve, "Внимание! В программе использована универсальная кривая")) << curve.screen;
  EXPECT_TRUE(shows(curve, "Нажмите любую клавишу!"));

  const KasinRun menu = runKasin("Space Space");
  EXPECT_TRUE(shows(menu, "[ Kasin'98 ]")) << menu.screen;
  EXPECT_TRUE(shows(menu, "Выбор режима работы (пуск или торможение)"));
  EXPECT_TRUE(shows(menu, "Контроль за переключением"));
  EXPECT_EQ(menu.header, "pass,t,stage,R,I,W1,M12,W2,L,F,M");
  EXPECT_TRUE(menu.runs.empty());
}

// Switching by speed: three switches, each held until a key, then the natural
// characteristic to the end of the time axis.
TEST(Kasin, ExampleStartPausesAtEachSwitchAndRunsToTheEndOfItsAxis) {
  for (int keys = 0; keys < 3; ++keys) {
    std::string script = example + "Esc";
    for (int k = 0; k < keys; ++k) script += " Space";
    const KasinRun run = runKasin(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.runs.size(), 1u) << keys;
    EXPECT_TRUE(shows(run, "           " + pauseMessage)) << keys << " keys\n" << run.screen;
    EXPECT_TRUE(shows(run, "Wкон =")) << "the current values at the pause";
    // Held before the step of the pass that switched: every row so far is on the
    // stages passed.
    EXPECT_EQ(run.runs[0].back().stage, keys + 1) << keys;
  }

  const KasinRun run = runKasin(example + "Esc Space Space Space");
  ASSERT_EQ(run.runs.size(), 1u);
  const std::vector<TraceRow>& rows = run.runs[0];
  EXPECT_TRUE(shows(run, resultKeys)) << run.screen;
  EXPECT_FALSE(shows(run, pauseMessage));
  // Each stage runs on its own resistance; a switch acts from the next step, so a
  // pass's step runs on the stage the pass before left.
  const double resistances[] = {R1, R2, R3, Rd};
  int stage = 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].pass, static_cast<long>(i) + 1);
    EXPECT_EQ(rows[i].R, resistances[stage - 1]) << "pass " << rows[i].pass;
    EXPECT_TRUE(rows[i].stage == stage || rows[i].stage == stage + 1) << "pass " << rows[i].pass;
    EXPECT_EQ(rows[i].F, 1.0) << "pass " << rows[i].pass;
    stage = rows[i].stage;
  }
  EXPECT_EQ(stage, 4) << "the field-weakening speed lies above the no-load speed";
  EXPECT_GE(rows.back().t, 1.05 * 10.0);
  EXPECT_LT(rows[rows.size() - 2].t, 1.05 * 10.0);
}

// The values block and the listing of the example start, in physical units on the
// bases of the run: ω0 for the speeds; IквR sums the increments of Iквt made on the
// start resistances only.
TEST(Kasin, ValuesBlockAndListingUseTheNoLoadSpeedAsTheSpeedBase) {
  const KasinRun run = runKasin(example + "Esc Space Space Space F8 Enter 50 Enter");
  ASSERT_EQ(run.runs.size(), 1u) << run.output;
  const std::vector<TraceRow>& rows = run.runs[0];

  // The listing: sample j is the last step whose time falls in column j.
  std::vector<const TraceRow*> column(600, nullptr);
  int N = 0;
  for (const TraceRow& r : rows) {
    N = static_cast<int>(std::floor(r.t * Kt)) + 1;
    ASSERT_LT(N, 600);
    column[static_cast<std::size_t>(N)] = &r;
  }
  EXPECT_EQ(N, 526);
  EXPECT_TRUE(shows(run, " время       скорость        момент        ток\n")) << run.screen;
  EXPECT_TRUE(shows(run, "---------------------конец таблицы----------------------"));
  for (int j = 1; j <= N; j += 50) {
    const TraceRow& r = *column[static_cast<std::size_t>(j)];
    const std::string line = shown("##.###", j / Kt) + " " + shown("########.####", r.W2 * W0) + " " +
                             shown("########.####", r.M * Mn) + " " + shown("########.####", r.I * In);
    EXPECT_TRUE(shows(run, line)) << "sample " << j << ": " << line << "\n" << run.screen;
  }

  const KasinRun view = runKasin(example + "Esc Space Space Space");
  ASSERT_EQ(view.runs.size(), 1u);
  const TraceRow& last = view.runs[0].back();
  double Ikvt = 0.0, IkvR = 0.0;
  for (const TraceRow& r : view.runs[0]) {
    const double increment = In * (r.I * r.I * h * In);
    Ikvt = Ikvt + increment;
    if (r.R != Rd) IkvR = IkvR + increment;
  }
  const std::string lines[] = {
      masked("t    = ####.#####", last.t),     masked("Tc   = ####.#####", 0.0),
      masked("Tро  = ####.#####", 0.18),      masked("Iкон =#####.#####", last.I * In),
      masked("Mкон =#####.#####", last.M * Mn), masked("Wкон =#####.#####", last.W2 * W0),
      masked("Iквt =########.###", Ikvt),      masked("IквR =########.###", IkvR),
      masked("L    =########.###", last.L),
  };
  for (const std::string& line : lines) EXPECT_TRUE(shows(view, line)) << line << "\n" << view.screen;
  EXPECT_LT(IkvR, Ikvt);
  EXPECT_GT(IkvR, 0.0);
}

// Switching by time with all stage times 0: four switches are reported before four
// consecutive steps, and the field is weakened from the fifth.
TEST(Kasin, SwitchingByTimeWithZeroTimesWeakensTheFieldFromTheFifthStep) {
  // Entry 14 (the weakened field current) 0.6, then line 20: by time, times as they are (0).
  std::string setUp = example;
  for (int k = 0; k < 13; ++k) setUp += "Down ";
  setUp += "Enter 0.6 Enter Down Down Down Down Down Enter Down Enter Esc Esc";
  for (int keys = 0; keys < 4; ++keys) {
    std::string script = setUp;
    for (int k = 0; k < keys; ++k) script += " Space";
    const KasinRun run = runKasin(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::size_t steps = 0;
    for (const auto& r : run.runs) steps += r.size();
    EXPECT_EQ(steps, static_cast<std::size_t>(keys)) << "one step after each of " << keys << " keys";
    EXPECT_TRUE(shows(run, pauseMessage)) << keys;
  }

  const KasinRun run = runKasin(setUp + " Space Space Space Space");
  ASSERT_EQ(run.runs.size(), 1u);
  const std::vector<TraceRow>& rows = run.runs[0];
  ASSERT_GT(rows.size(), 10u);
  EXPECT_TRUE(shows(run, resultKeys));
  const int stages[] = {2, 3, 4, 5, 5};
  const double resistances[] = {R1, R2, R3, Rd, Rd};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].stage, stages[i]) << "pass " << i + 1;
    EXPECT_EQ(rows[i].R, resistances[i]) << "pass " << i + 1;
  }
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rows[i].F, 1.0) << "pass " << i + 1;
  EXPECT_LT(rows[4].F, 1.0) << "the field equation acts from the fifth step";
  EXPECT_LT(rows.back().F, rows[4].F);
  for (const TraceRow& r : rows) EXPECT_EQ(r.stage >= 5 ? r.R : Rd, Rd);
}

// R2 equal to Rд: stage 2 is passed over to the natural characteristic in the same
// call, without a pause of its own.
TEST(Kasin, SecondResistanceEqualToTheNaturalOneGoesStraightToStageFour) {
  const std::string setUp = example + "Up Up Enter Enter Down Enter 2.02 Enter Esc Esc";
  const KasinRun held = runKasin(setUp);
  ASSERT_EQ(held.runs.size(), 1u) << held.output;
  EXPECT_TRUE(shows(held, pauseMessage)) << "the switch from stage 1 is reported";

  const KasinRun run = runKasin(setUp + " Space");
  ASSERT_EQ(run.runs.size(), 1u);
  EXPECT_TRUE(shows(run, resultKeys)) << "no second pause\n" << run.screen;
  // The pass of the switch from stage 1 leaves stage 2 and still steps on R1; the
  // next pass finds R2 = Rд, goes on to stage 4 and steps on Rд.
  const std::vector<TraceRow>& rows = run.runs[0];
  std::size_t onStage2 = 0;
  while (onStage2 < rows.size() && rows[onStage2].stage == 1) ++onStage2;
  ASSERT_LT(onStage2 + 1, rows.size());
  EXPECT_EQ(rows[onStage2].stage, 2);
  EXPECT_EQ(rows[onStage2].R, R1);
  EXPECT_EQ(rows[onStage2 + 1].stage, 4);
  EXPECT_EQ(rows[onStage2 + 1].R, Rd) << "stepped on Rд and Tя in the call that passed stage 2 over";
  for (std::size_t i = onStage2 + 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].stage, 4) << "pass " << rows[i].pass;
    EXPECT_EQ(rows[i].R, Rd) << "pass " << rows[i].pass;
  }
}

// A start run to the end of its axis, then braking on line 19 and "Расчет
// продолжить": the axis starts again at 0 with the state of the start, and the run
// stops at the first step where the working member has come to rest.
TEST(Kasin, DynamicAndCounterCurrentBrakingFromTheEndOfAStartStopAtZeroSpeed) {
  struct Case {
    const char* kind;
    const char* keys;  // in the braking-kind list
  };
  const Case cases[] = {{"dynamic", "Enter"}, {"counter-current", "Down Enter"}};
  for (const Case& c : cases) {
    const KasinRun run = runKasin(example + "Esc Space Space Space F9 Up Up Enter Down Enter " + c.keys +
                             " Esc Esc Enter");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.runs.size(), 2u) << c.kind << "\n" << run.screen;
    const TraceRow& endOfStart = run.runs[0].back();
    const std::vector<TraceRow>& braking = run.runs[1];
    ASSERT_GE(braking.size(), 2u) << c.kind;
    EXPECT_EQ(braking[0].t, h) << c.kind << ": a new time axis";
    EXPECT_NEAR(braking[0].W2, endOfStart.W2, 0.01) << c.kind << ": the state of the start carries on";
    EXPECT_EQ(braking[0].F, endOfStart.F);
    for (const TraceRow& r : braking) {
      EXPECT_EQ(r.stage, 6) << c.kind;
      EXPECT_EQ(r.R, Rt) << c.kind;
    }
    EXPECT_LE(braking.back().W2, 0.0) << c.kind;
    EXPECT_GT(braking[braking.size() - 2].W2, 0.0) << c.kind;
    EXPECT_LT(braking.back().t, 1.05 * 10.0) << c.kind;
    EXPECT_TRUE(shows(run, resultKeys)) << c.kind;
    EXPECT_TRUE(shows(run, masked("Wкон =#####.#####", braking.back().W2 * W0))) << c.kind << "\n" << run.screen;
    // The motor brakes: its torque opposes the motion while the drive slows down.
    EXPECT_LT(braking[braking.size() / 2].M, 0.0) << c.kind;
    // The figures go on from the start. IквR takes the braking steps on Rт as well,
    // but not the start's steps on the natural characteristic in between.
    double Ikvt = 0.0, IkvR = 0.0;
    for (const auto& rows : run.runs)
      for (const TraceRow& r : rows) {
        const double increment = In * (r.I * r.I * h * In);
        Ikvt = Ikvt + increment;
        if (r.R != Rd) IkvR = IkvR + increment;
      }
    EXPECT_TRUE(shows(run, masked("Iквt =########.###", Ikvt))) << c.kind;
    EXPECT_TRUE(shows(run, masked("IквR =########.###", IkvR))) << c.kind << "\n" << run.screen;
    EXPECT_LT(IkvR, Ikvt) << c.kind;
  }
  // Counter-current braking stops sooner than dynamic braking on the same resistance.
  const KasinRun dynamic = runKasin(example + "Esc Space Space Space F9 Up Up Enter Down Enter Enter Esc Esc Enter");
  const KasinRun counter = runKasin(example + "Esc Space Space Space F9 Up Up Enter Down Enter Down Enter Esc Esc Enter");
  ASSERT_EQ(dynamic.runs.size(), 2u);
  ASSERT_EQ(counter.runs.size(), 2u);
  EXPECT_LT(counter.runs[1].size(), dynamic.runs[1].size());
}

}  // namespace
}  // namespace edrive::e2e
