#include "engine/run_transient.h"

#include <cmath>
#include <vector>

#include "engine/pause_at_switch.h"
#include "engine/refusal_text.h"
#include "engine/result_view.h"
#include "engine/run_keys.h"
#include "engine/run_screen.h"
#include "engine/sample_storage.h"
#include "engine/step_recording.h"
#include "engine/stop_checks.h"
#include "engine/trace_writer.h"
#include "results/current_values.h"
#include "results/live_curves.h"
#include "results/numeric_view.h"
#include "program/drive_program.h"
#include "platform/runtime_error.h"
#include "uikit/date_time_stamp.h"

namespace edrive {

namespace {

// Nothing non-finite is stored, drawn or traced: a step that produced it ends the
// run with error 6. A division by zero never gets this far: the models check their
// divisors (divideChecked) and raise 11 themselves, on every target.
// Every value is tested, without a branch between them, so that the tests run side
// by side rather than one after another.
void requireFinite(const ModelReadings& r, const RunFigures& f, std::span<const double> state) {
  const double values[] = {r.t, r.I, r.W1, r.L, r.M12, r.W2, r.M, f.A, f.P, f.efficiency, f.Ikvt, f.IkvR};
  bool ok = true;
  for (double v : values) ok &= std::isfinite(v);
  for (double v : state) ok &= std::isfinite(v);
  if (ok) return;
  throw RuntimeError(errnum::overflow);
}

// Hands the trace rows of a run to the file when the run ends, also by an error.
class FlushTraceOnExit {
 public:
  explicit FlushTraceOnExit(TraceWriter& trace) : trace_(trace) {}
  ~FlushTraceOnExit() { trace_.flush(); }
  FlushTraceOnExit(const FlushTraceOnExit&) = delete;
  FlushTraceOnExit& operator=(const FlushTraceOnExit&) = delete;

 private:
  TraceWriter& trace_;
};

// On the screen a run has its live view and keys and holds at every switch;
// unattended (batch) it has none of these and goes straight on at a switch. The
// arithmetic of a pass is the same code in both.
enum class RunMode { onScreen, unattended };

// Notes the model time of each stage switch, then holds the calculation if asked.
class SwitchTimes final : public StageEvents {
 public:
  SwitchTimes(const SimulationState& s, StageEvents* hold) : s_(s), hold_(hold) { times.reserve(8); }
  void onStageSwitch() override {
    times.push_back(s_.t);
    if (hold_) hold_->onStageSwitch();
  }
  std::vector<double> times;

 private:
  const SimulationState& s_;
  StageEvents* hold_;
};

// What a pass leaves for the next: go on, or end the run (a full sample table
// ends it without a stop condition).
enum class PassEnd { goOn, tableFull, stopped };

// One pass of the loop. It holds nothing that an error unwinding through it must
// clean up: where exceptions are emulated (the browser build) every call made
// under a cleanup goes through a trampoline.
[[gnu::noinline]] PassEnd runPass(DriveProgram& program, TraceWriter& trace, StageEvents& switches, bool onScreen, long pass,
                RunStop& stop) {
  Platform& platform = program.platform;
  SimulationState& s = program.simulation;
  DriveModel& model = *program.model;

  model.advanceStage(switches);
  model.integrateStep();
  if (onScreen) platform.text.flushKeys();  // function keys act through their handlers; other keys are dropped
  model.accumulateFigures();

  const ModelReadings now = model.readings();
  const std::span<const double> state = model.state();
  const int stage = model.stage();
  requireFinite(now, s.figures, state);
  if (trace.enabled()) trace.write(TraceRow{pass, now.t, stage, model.resistance(), state, now.M});

  const ResultPoint point = samplePoint(now, stage, state, program.profile.fluxStateComponent);
  recordStep(program.steps, point);
  if (!storeSample(s, point)) return PassEnd::tableFull;
  updateExtremes(s, point);

  if (onScreen) {
    if (program.run.stepDelay > 0) platform.stepDelay(program.run.stepDelay);

    if (s.viewMode == 0) {
      showLiveTimeAndPath(platform, now);
      plotLivePoints(platform, graphScalesOf(s), s.bases.Kt, now);
    } else {
      showNumericValues(platform, s.bases, s.figures, now);
    }
  }

  stop = checkStops(s, program.run, program.inputs.brakingMode, now);
  if (stop != RunStop::none) return PassEnd::stopped;

  if (onScreen && program.ui.redrawPending) {
    program.ui.redrawPending = false;
    drawRunScreen(program);
  }
  return PassEnd::goOn;
}

// The passes to the end of the run, in a function of their own that holds no
// cleanup either, so that the run pays for one trampoline, not one a pass.
[[gnu::noinline]] RunStop runPasses(DriveProgram& program, TraceWriter& trace, StageEvents& switches, bool onScreen) {
  const SimulationState& s = program.simulation;
  long pass = 0;
  RunStop stop = RunStop::none;
  while (s.t < 1.05 * s.bases.Tpp && runPass(program, trace, switches, onScreen, ++pass, stop) == PassEnd::goOn) {
  }
  return stop;
}

// Why a run ended, for the result files.
const char* stopReason(RunStop stop) {
  switch (stop) {
    case RunStop::none: break;
    case RunStop::finishRequested: return "stopped with F5";
    case RunStop::brakingAtZeroSpeed: return "braking reached zero speed";
    case RunStop::pathLimit: return "stop path reached";
    case RunStop::timeLimit: return "stop time reached";
  }
  return "end of the time axis";
}

// Run entry and the loop passes, to the end of the run.
FinishedRun calculate(DriveProgram& program, TraceWriter& trace, RunMode mode) {
  SimulationState& s = program.simulation;
  const bool onScreen = mode == RunMode::onScreen;
  PauseAtSwitch pause(program);
  SwitchTimes switches(s, onScreen ? &pause : nullptr);

  FlushTraceOnExit flushTrace(trace);
  if (s.N == 0 && s.t == 0.0) {
    const ModelReadings start = program.model->readings();
    beginRecordAxis(program.steps,
                    samplePoint(start, program.model->stage(), program.model->state(), program.profile.fluxStateComponent),
                    program.model->state(), s.bases);
  } else if (s.N == 0) {
    program.steps.hasAxisStart = false;  // an axis that starts elsewhere than t = 0
    program.steps.peaks = {};
    program.steps.points.clear();
  }
  if (onScreen) {
    armRunKeys(program);
    drawRunScreen(program);
  }

  const RunStop stop = runPasses(program, trace, switches, onScreen);

  FinishedRun run;
  run.outcome = stop == RunStop::finishRequested ? RunOutcome::stopped : RunOutcome::completed;
  run.message = stopReason(stop);
  run.calculated = true;
  run.switchTimes = std::move(switches.times);
  return run;
}

// The ended run to the program's sink, a run-time error as a refused run.
FinishedRun calculateAndHandOver(DriveProgram& program, TraceWriter& trace) {
  FinishedRun run;
  try {
    run = calculate(program, trace, RunMode::onScreen);
  } catch (const RuntimeError& e) {
    if (program.runSink) {
      FinishedRun failed = refusedRun(e.number(), runtimeErrorMessage(e.number()));
      failed.calculated = true;
      program.runSink->runFinished(program, failed);
    }
    throw;
  }
  if (program.runSink) program.runSink->runFinished(program, run);
  return run;
}

// The end of a run on the screen, up to the result view.
void endRun(DriveProgram& program) {
  Platform& platform = program.platform;
  TextScreen& text = platform.text;
  SimulationState& s = program.simulation;
  DriveModel& model = *program.model;
  for (int n : runKeys) platform.keys.disableKey(n);

  if (s.viewMode == 1) {
    const ModelReadings now = model.readings();
    text.clearScreen();
    text.moveTo(30, 30);
    text.setColour(14);
    text.write("Нажмите любую клавишу !"_cp);
    text.setColour(15);
    showNumericLabels(platform);
    showNumericValues(platform, s.bases, s.figures, now);
    showCurrentValues(platform, 1, s.bases, s.figures, now);
    showDateTimeStamp(program.ui, program.profile.uiProfile());
    text.flushKeys();
    text.waitKey();
  }
  s.finishRequested = false;
  s.viewMode = 0;
}

}  // namespace

FinishedRun calculateUnattended(DriveProgram& program, TraceWriter& trace) {
  return calculate(program, trace, RunMode::unattended);
}

void runTransient(DriveProgram& program, TraceWriter& trace) {
  SimulationState& s = program.simulation;
  KeysOffOnExit keysOff(program.platform.keys, {1, 5, 6, 7, 8, 9});
  for (;;) {
    calculateAndHandOver(program, trace);
    endRun(program);
    showResultView(program);
    if (!s.continueRequested) return;
    s.continueRequested = false;
    if (s.t > 1.05 * s.bases.Tpp) {
      // The last run went past the end of its axis: a new axis, the state carried on.
      s.t = 0.0;
      s.N = 0;
      s.samples.clear();
    }
  }
}

}  // namespace edrive
