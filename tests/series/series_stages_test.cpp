/*
 * Drives advanceStage, which sets the resistance for a pass and moves the start from one stage to
 * the next by time or by shaft speed. The tests built on sequence() feed it an artificial clock
 * and speed, one call a pass, and keep the R and stage each call leaves; the last test runs it
 * inside the whole example drive. A pass counts as switching when the recorder's total grew during
 * it. R is set for the old stage before the stage moves, so a new resistance shows one pass after
 * its switch.
 */
#include "series/model/series_stages.h"

#include <gtest/gtest.h>

#include <vector>

#include "series_example.h"

namespace edrive {
namespace {

using namespace seriesState;

// The four resistances differ, so R alone tells which stage a step used. The times are powers of
// two: with h = 1/16 the clock and its differences carry no rounding, and a stage ends on the very
// pass where equality is reached.
SeriesStageData threeStages(SwitchingControl control) {
  SeriesStageData s;
  s.R1 = 0.5;
  s.R2 = 0.4;
  s.R3 = 0.3;
  s.Rt = 0.45;
  s.Rya = 0.05;
  s.w1 = 0.2;
  s.w2 = 0.5;
  s.w3 = 0.8;
  s.t1 = 0.25;
  s.t2 = 0.125;
  s.t3 = 0.5;
  s.switchingControl = control;
  return s;
}

// What each pass did: the resistance it left for its step and the stage after it.
struct Pass {
  double R;
  int stage;
  bool switched;
};

// Passes with the time growing by h and W1 given per pass (the sequencer reads no more).
std::vector<Pass> sequence(const SeriesStageData& data, int stage, double h, const std::vector<double>& W1) {
  SeriesModelState s;
  s.stage = stage;
  testing::StageRecorder events;
  std::vector<Pass> passes;
  for (double w : W1) {
    s.y[seriesState::W1] = w;
    const int before = events.switches;
    advanceStage(s, data, events);
    passes.push_back({s.R, s.stage, events.switches > before});
    // The clock moves after the call, so pass k sees t = (k − 1)·h and the first pass sees 0.
    s.t = s.t + h;
  }
  return passes;
}

// Pass numbers count from 1, as in the expected lists, while the vector counts from 0.
std::vector<int> switchPasses(const std::vector<Pass>& passes) {
  std::vector<int> at;
  for (std::size_t k = 0; k < passes.size(); ++k)
    if (passes[k].switched) at.push_back(static_cast<int>(k + 1));
  return at;
}

TEST(SeriesStages, ByTimeFromTheStartOfTheRunClock) {
  // h = 1/16: stage 1 ends at t = 0.25 (pass 5), stage 2 at t − t1 ≥ 0.125 (pass 7),
  // stage 3 at t − t1 − t2 ≥ 0.5 (pass 15).
  const auto passes = sequence(threeStages(SwitchingControl::ByTime), 1, 0.0625, std::vector<double>(20, 0.0));
  EXPECT_EQ(switchPasses(passes), (std::vector<int>{5, 7, 15}));
  const SeriesStageData d = threeStages(SwitchingControl::ByTime);
  for (std::size_t k = 0; k < passes.size(); ++k) {
    const int pass = static_cast<int>(k + 1);
    // The step of a switching pass still uses the old stage's resistance.
    const double R = pass <= 5 ? d.R1 : pass <= 7 ? d.R2 : pass <= 15 ? d.R3 : d.Rya;
    EXPECT_EQ(passes[k].R, R) << "pass " << pass;
  }
}

// One call makes one switch at most, even when the next stage's time has run out as well. Hence
// three passes for three zero times, and Rya first appears on the fourth.
TEST(SeriesStages, ZeroStageTimesSwitchOnThreeConsecutivePasses) {
  SeriesStageData d = threeStages(SwitchingControl::ByTime);
  d.t1 = d.t2 = d.t3 = 0.0;
  const auto passes = sequence(d, 1, 0.002, std::vector<double>(5, 0.0));
  EXPECT_EQ(switchPasses(passes), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(passes[0].R, d.R1);
  EXPECT_EQ(passes[1].R, d.R2);
  EXPECT_EQ(passes[2].R, d.R3);
  EXPECT_EQ(passes[3].R, d.Rya);
  EXPECT_EQ(passes[4].stage, 4);
}

// The limits 0.2, 0.5 and 0.8 stand at entries 3, 5 and 7 of the first case, so reaching a speed
// exactly is enough; 0.19999 in the last case is not.
TEST(SeriesStages, BySpeedOfTheMotorShaft) {
  struct Case {
    const char* name;
    std::vector<double> W1;
    std::vector<int> switches;
  };
  const std::vector<Case> cases = {
      {"equal speed ends a stage", {0.0, 0.1, 0.2, 0.3, 0.5, 0.6, 0.8, 0.9}, {3, 5, 7}},
      {"one switch a pass even past two speeds", {0.9, 0.9, 0.9, 0.9}, {1, 2, 3}},
      {"a speed never reached", {0.1, 0.15, 0.19999, 0.19, 0.0}, {}},
  };
  for (const Case& t : cases)
    EXPECT_EQ(switchPasses(sequence(threeStages(SwitchingControl::BySpeed), 1, 0.002, t.W1)), t.switches) << t.name;
}

// A stage whose resistance equals Rya is already the natural one, so the sequence stops there.
// Thirty passes reach t = 1.8125, well past t1 + t2 + t3 = 0.875, and W1 = 1 exceeds all three
// speeds, so neither limit is what holds the stage back.
TEST(SeriesStages, ANaturalStartStageEndsTheSwitching) {
  for (SwitchingControl control : {SwitchingControl::BySpeed, SwitchingControl::ByTime}) {
    SeriesStageData d = threeStages(control);
    d.R2 = d.Rya;
    const auto passes = sequence(d, 1, 0.0625, std::vector<double>(30, 1.0));
    EXPECT_EQ(switchPasses(passes), (std::vector<int>{control == SwitchingControl::BySpeed ? 1 : 5}))
        << "by time " << (control == SwitchingControl::ByTime);
    EXPECT_EQ(passes.back().stage, 2);
    EXPECT_EQ(passes.back().R, d.Rya);

    d = threeStages(control);
    d.R3 = d.Rya;
    EXPECT_EQ(sequence(d, 1, 0.0625, std::vector<double>(30, 1.0)).back().stage, 3)
        << "by time " << (control == SwitchingControl::ByTime);
  }
}

// Ten passes of 0.5 s run to t = 4.5, far beyond the sum of the stage times, so a switch would
// show if these stages had one.
TEST(SeriesStages, NaturalAndBrakingStagesNeverSwitch) {
  const SeriesStageData d = threeStages(SwitchingControl::ByTime);
  for (const auto& [stage, R] : {std::pair{4, d.Rya}, std::pair{5, d.Rt}}) {
    const auto passes = sequence(d, stage, 0.5, std::vector<double>(10, 2.0));
    EXPECT_TRUE(switchPasses(passes).empty()) << "stage " << stage;
    for (const Pass& p : passes) {
      EXPECT_EQ(p.stage, stage);
      EXPECT_EQ(p.R, R);
    }
  }
}

TEST(SeriesStages, ExampleStartSwitchesWhenTheMotorReachesEachSpeed) {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  testing::StageRecorder events;
  std::vector<int> switchedAt;
  double previousW1 = 0.0;
  for (int pass = 1; pass <= 5000; ++pass) {
    const int before = events.switches;
    // Stage and speed are read before the pass, because the pass itself changes both.
    const int stage = m.state.stage;
    const double speed = m.state.y[seriesState::W1];
    testing::runPass(m, events);
    if (events.switches > before) {
      const double w = stage == 1 ? m.stages.w1 : m.stages.w2;
      EXPECT_GE(speed, w) << "pass " << pass;
      // With the check above, this pins the switch to the first pass that starts at or over the
      // limit.
      EXPECT_LT(previousW1, w) << "pass " << pass << ": the switch came late";
      switchedAt.push_back(pass);
    }
    previousW1 = speed;
  }
  EXPECT_EQ(switchedAt.size(), 2u) << "w3 = 1000 rad/s is never reached";
  EXPECT_EQ(m.state.stage, 3);
  EXPECT_EQ(m.state.R, m.stages.R3);
}

}  // namespace
}  // namespace edrive
