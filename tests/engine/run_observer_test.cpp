// What the run loop tells its observer, on the core alone: which hooks a pass calls
// and in what order, which a stop, a full table, an error or the program's end leave
// out, and that a run nobody watches calls no pass hook at all.

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <vector>

#include "engine/prepare_calculation.h"
#include "engine/run_loop.h"
#include "support/fake_drive_model.h"

namespace edrive {
namespace {

using testing::FakeProgram;
using testing::iW2;

// Every hook as a word, a step with its pass.
class Recorder final : public RunObserver {
 public:
  explicit Recorder(bool watches = true) : watches_(watches) {}
  bool watchesPasses() const override { return watches_; }
  void runStarting() override { log.push_back("start"); }
  void stageSwitched() override { log.push_back("switch"); }
  void stepIntegrated() override { log.push_back("integrated"); }
  void stepTaken(const StepTaken& step) override {
    log.push_back("step " + std::to_string(step.pass));
    lastResistance = step.model.resistance();
  }
  void sampleStored(const ModelReadings&) override { log.push_back("stored"); }
  void passGoesOn() override { log.push_back("on"); }
  void runEnded(const FinishedRun& run) override {
    log.push_back("end " + std::to_string(static_cast<int>(run.outcome)) + " " + std::to_string(run.errorNumber));
  }
  void runAbandoned() override { log.push_back("abandoned"); }

  std::vector<std::string> log;
  double lastResistance = 0.0;

 private:
  bool watches_;
};

int count(const std::vector<std::string>& log, const std::string& prefix) {
  int n = 0;
  for (const std::string& s : log) n += s.rfind(prefix, 0) == 0;
  return n;
}

std::vector<std::string> head(const std::vector<std::string>& log, std::size_t n) {
  return {log.begin(), log.begin() + static_cast<std::ptrdiff_t>(std::min(n, log.size()))};
}

// On Tпп = 0.1 s, h = 0.02 s: passes to t = 0.12 (six), a switch on the second.
void prepareShortRun(FakeProgram& f) {
  f.model().pauseAtPass = 2;
  ASSERT_EQ(prepareCalculation(f.program.core), Preparation::go);
}

TEST(RunObserver, APassTellsItsHooksInTheOrderOfTheLoop) {
  FakeProgram f("", 0.1, 0.02);
  prepareShortRun(f);
  Recorder r;
  const FinishedRun run = runCalculation(f.program.core, r);
  const std::vector<std::string> expected = {"start",  "integrated", "step 1", "stored", "on",
                                             "switch", "integrated", "step 2", "stored", "on"};
  EXPECT_EQ(head(r.log, expected.size()), expected);
  EXPECT_EQ(count(r.log, "step "), f.model().passes) << "every step";
  EXPECT_EQ(r.log.back(), "end 0 0");
  EXPECT_EQ(run.switchTimes, std::vector<double>{0.02});
  EXPECT_EQ(r.lastResistance, 0.25) << "the step can ask the model for what else it needs";
}

TEST(RunObserver, TheEndsOfARunLeaveOutWhatDidNotHappen) {
  struct Case {
    const char* name;
    void (*setUp)(FakeProgram&);
    int stepsTaken, samplesStored, passesGoingOn;
    const char* end;
  };
  const Case cases[] = {
      // Tпп 1 s, h 0.09 s: the twelfth step would write past column 530 and ends the run
      // unstored (see RunLoop's table test).
      {"full table",
       [](FakeProgram& f) {
         f.program.core.parameters.entry[seriesEntry::transientTime] = 1.0;
         f.program.core.parameters.entry[seriesEntry::integrationStep] = 0.09;
       },
       12, 11, 11, "end 0 0"},
      // A stop condition after the third step: stored, but it goes on no more.
      {"stop time",
       [](FakeProgram& f) {
         f.program.core.run.stopTime = 0.06 - 1e-9;
         f.program.core.run.stopTimeArmed = true;
       },
       3, 3, 2, "end 0 0"},
      // F5 before the run: stopped after its first pass.
      {"finish requested", [](FakeProgram& f) { f.program.core.simulation.finishRequested = true; }, 1, 1, 0,
       "end 1 0"},
  };
  for (const Case& c : cases) {
    FakeProgram f("", 0.1, 0.02);
    c.setUp(f);
    ASSERT_EQ(prepareCalculation(f.program.core), Preparation::go) << c.name;
    Recorder r;
    runCalculation(f.program.core, r);
    EXPECT_EQ(count(r.log, "step "), c.stepsTaken) << c.name;
    EXPECT_EQ(count(r.log, "stored"), c.samplesStored) << c.name;
    EXPECT_EQ(count(r.log, "on"), c.passesGoingOn) << c.name;
    EXPECT_EQ(r.log.back(), c.end) << c.name;
  }
}

TEST(RunObserver, AnErrorEndsTheRunAsRefusedBeforeItGoesOnUp) {
  FakeProgram f("", 0.1, 0.02);
  prepareShortRun(f);
  f.model().dynamics = [](SimulationState& s, double) {
    s.y[iW2] = s.t > 0.05 ? std::numeric_limits<double>::infinity() : 0.0;
  };
  Recorder r;
  EXPECT_THROW(runCalculation(f.program.core, r), RuntimeError);
  EXPECT_EQ(count(r.log, "step "), 2) << "the third step is not finite";
  EXPECT_EQ(r.log.back(), "end 2 6");
}

TEST(RunObserver, TheProgramsEndInTheMiddleAbandonsTheRun) {
  FakeProgram f("", 0.1, 0.02);
  prepareShortRun(f);
  f.model().dynamics = [](SimulationState& s, double) {
    if (s.t > 0.05) throw ProgramEnd{143};
  };
  Recorder r;
  EXPECT_THROW(runCalculation(f.program.core, r), ProgramEnd);
  EXPECT_EQ(r.log.back(), "abandoned");
}

// Another thread's request (a batch sent a signal) ends the run after the pass in
// hand, whole, watched or not.
TEST(RunObserver, AnAbandonRequestEndsTheRunAfterThePassInHand) {
  for (bool watches : {true, false}) {
    FakeProgram f("", 0.1, 0.02);
    prepareShortRun(f);
    std::atomic<bool> abandon{false};
    f.program.core.abandon = &abandon;
    f.model().dynamics = [&](SimulationState& s, double) {
      if (s.t > 0.05) abandon = true;  // asked during the third pass
    };
    Recorder r(watches);
    EXPECT_THROW(runCalculation(f.program.core, r), RunAbandoned);
    EXPECT_EQ(f.model().passes, 3) << watches;
    EXPECT_EQ(count(r.log, "on"), watches ? 3 : 0);
    EXPECT_EQ(r.log.back(), "abandoned");
  }
}

TEST(RunObserver, ARunNobodyWatchesCallsNoPassHook) {
  FakeProgram f("", 0.1, 0.02);
  prepareShortRun(f);
  Recorder r(false);
  runCalculation(f.program.core, r);
  EXPECT_EQ(r.log, (std::vector<std::string>{"start", "switch", "end 0 0"}));
}

TEST(RunObserver, SeveralObserversAreToldInTheirOrder) {
  FakeProgram f("", 0.1, 0.02);
  prepareShortRun(f);
  Recorder first, second(false);
  RunObservers both{&first, &second};
  runCalculation(f.program.core, both);
  EXPECT_EQ(first.log.size(), second.log.size()) << "one watching is enough for the pass hooks of all";
  EXPECT_EQ(first.log, second.log);
}

}  // namespace
}  // namespace edrive
