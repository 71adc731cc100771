#pragma once

// The run loop's passes as a template over the observer, so that a screen that
// watches every pass is called directly, as if its code stood in the loop
// (run_screens/run_transient.cpp); runCalculation (engine/run_loop.h) is the same
// for any RunObserver. Include it only where a loop is instantiated.

#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "engine/refusal_text.h"
#include "engine/run_loop.h"
#include "engine/sample_storage.h"
#include "engine/step_recording.h"
#include "engine/stop_checks.h"
#include "text/runtime_error.h"

namespace edrive {

// Nothing non-finite is stored, drawn or traced: a step that produced it ends the
// run with error 6. A division by zero never gets this far: the models check their
// divisors (divideChecked) and raise 11 themselves, on every target.
// Every value is tested, without a branch between them, so that the tests run side
// by side rather than one after another.
inline void requireFinite(const ModelReadings& r, const RunFigures& f, std::span<const double> state) {
  const double values[] = {r.t,  r.I,  r.W1,           r.L,
                           r.M12, r.W2, r.M,            f.mechanicalEnergy,
                           f.electricalEnergy, f.efficiency, f.currentSquaredTime, f.addedResistanceCurrentSquaredTime};
  bool ok = true;
  for (double v : values) ok &= std::isfinite(v);
  for (double v : state) ok &= std::isfinite(v);
  if (ok) return;
  throw RuntimeError(errnum::overflow);
}

namespace passLoop {

// Notes the model time of each stage switch, then tells the observer (the screen
// holds the calculation there).
template <class Observer>
class SwitchTimes final : public StageEvents {
 public:
  SwitchTimes(const SimulationState& s, Observer& observer) : s_(s), observer_(observer) { times.reserve(8); }
  void onStageSwitch() override {
    times.push_back(s_.t);
    observer_.stageSwitched();
  }
  std::vector<double> times;

 private:
  const SimulationState& s_;
  Observer& observer_;
};

// What a pass leaves for the next: go on, or end the run (a full sample table
// ends it without a stop condition).
enum class PassEnd { goOn, tableFull, stopped };

// What every pass of a run reads and does not change. The observer is the run's
// StepRecording, which watches every pass and asks the one around it only when that
// one watches passes.
template <class Observer>
struct RunContext {
  DriveCore& core;
  Observer& observer;
  StageEvents& switches;
  std::span<const ExtraReading> extras;
};

// One pass of the loop. It holds nothing that an error unwinding through it must
// clean up: where exceptions are emulated (the browser build) every call made
// under a cleanup goes through a trampoline.
template <class Observer>
[[gnu::noinline]] PassEnd runPass(const RunContext<Observer>& c, long pass, RunStop& stop) {
  SimulationState& s = c.core.simulation;
  DriveModel& model = *c.core.model;

  model.advanceStage(c.switches);
  model.integrateStep();
  c.observer.stepIntegrated();
  model.accumulateFigures();

  const ModelReadings now = model.readings();
  const std::span<const double> state = model.state();
  const int stage = model.stage();
  requireFinite(now, s.figures, state);
  c.observer.stepTaken(StepTaken{pass, now, stage, state, s.figures, model});

  const ResultPoint point = samplePoint(now, stage, state, c.extras);
  if (!storeSample(s, point)) return PassEnd::tableFull;
  updateExtremes(s, point);
  c.observer.sampleStored(now);

  stop = checkStops(s, c.core.run, c.core.inputs.brakingMode, now);
  if (stop != RunStop::none) return PassEnd::stopped;

  c.observer.passGoesOn();
  return PassEnd::goOn;
}

// The passes to the end of the run, in a function of their own that holds no
// cleanup either, so that the run pays for one trampoline, not one a pass.
template <class Observer>
[[gnu::noinline]] RunStop runPasses(const RunContext<Observer>& c) {
  const SimulationState& s = c.core.simulation;
  long pass = 0;
  RunStop stop = RunStop::none;
  while (s.t < 1.05 * s.bases.Tpp && runPass(c, ++pass, stop) == PassEnd::goOn) {
    if (c.core.abandon && c.core.abandon->load(std::memory_order_relaxed)) throw RunAbandoned{};
  }
  return stop;
}

// Why a run ended, for the result files.
inline const char* stopReason(RunStop stop) {
  switch (stop) {
    case RunStop::none: break;
    case RunStop::finishRequested: return "stopped with F5";
    case RunStop::brakingAtZeroSpeed: return "braking reached zero speed";
    case RunStop::pathLimit: return "stop path reached";
    case RunStop::timeLimit: return "stop time reached";
  }
  return "end of the time axis";
}

}  // namespace passLoop

// Every run is recorded into the core's step record (the peaks, the closer samples)
// through StepRecording, which then tells `watcher`.
template <class Observer>
FinishedRun runObservedCalculation(DriveCore& core, Observer& watcher) {
  using namespace passLoop;
  using Recording = StepRecording<Observer>;
  Recording observer(core, watcher);
  SwitchTimes<Recording> switches(core.simulation, observer);
  const RunContext<Recording> context{core, observer, switches, core.model->extraReadings()};
  RunStop stop = RunStop::none;
  try {
    observer.runStarting();
    stop = runPasses(context);
  } catch (const RuntimeError& e) {
    FinishedRun failed = refusedRun(e.number(), runtimeErrorMessage(e.number()));
    failed.calculated = true;
    observer.runEnded(failed);
    throw;
  } catch (...) {
    observer.runAbandoned();
    throw;
  }
  FinishedRun run;
  run.outcome = stop == RunStop::finishRequested ? Outcome::stopped : Outcome::completed;
  run.message = stopReason(stop);
  run.calculated = true;
  run.switchTimes = std::move(switches.times);
  observer.runEnded(run);
  return run;
}

}  // namespace edrive
