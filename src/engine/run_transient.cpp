#include "engine/run_transient.h"

#include <cmath>

#include "engine/pause_at_switch.h"
#include "engine/result_view.h"
#include "engine/run_keys.h"
#include "engine/run_screen.h"
#include "engine/sample_storage.h"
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

bool finite(const ModelReadings& r) {
  return std::isfinite(r.t) && std::isfinite(r.I) && std::isfinite(r.W1) && std::isfinite(r.L) &&
         std::isfinite(r.M12) && std::isfinite(r.W2) && std::isfinite(r.M);
}

bool finite(const RunFigures& f) {
  return std::isfinite(f.A) && std::isfinite(f.P) && std::isfinite(f.efficiency) &&
         std::isfinite(f.Ikvt) && std::isfinite(f.IkvR);
}

// Nothing non-finite is stored, drawn or traced: a step that produced it ends the
// run with error 6. A division by zero never gets this far: the models check their
// divisors (divideChecked) and raise 11 themselves, on every target.
void requireFinite(const ModelReadings& now, const RunFigures& figures, std::span<const double> state) {
  bool ok = finite(now) && finite(figures);
  for (double v : state) ok = ok && std::isfinite(v);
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

// Run entry, the loop passes and the end of the run up to the result view.
void calculate(DriveProgram& program, TraceWriter& trace) {
  Platform& platform = program.platform;
  TextScreen& text = platform.text;
  SimulationState& s = program.simulation;
  DriveModel& model = *program.model;
  PauseAtSwitch pause(program);

  FlushTraceOnExit flushTrace(trace);
  armRunKeys(program);
  drawRunScreen(program);

  long pass = 0;
  while (s.t < 1.05 * s.bases.Tpp) {
    ++pass;
    model.advanceStage(pause);
    model.integrateStep();
    text.flushKeys();  // function keys act through their handlers; other keys are dropped
    model.accumulateFigures();

    const ModelReadings now = model.readings();
    requireFinite(now, s.figures, model.state());
    trace.write(TraceRow{pass, now.t, model.stage(), model.resistance(), model.state(), now.M});

    const ResultPoint point{now.W2, now.M, now.I};
    if (!storeSample(s, point)) break;
    updateExtremes(s, point);

    if (program.run.stepDelay > 0) platform.stepDelay(program.run.stepDelay);

    if (s.viewMode == 0) {
      showLiveTimeAndPath(platform, now);
      plotLivePoints(platform, graphScalesOf(s), s.bases.Kt, now);
    } else {
      showNumericValues(platform, s.bases, s.figures, now);
    }

    if (checkStops(s, program.run, program.inputs.brakingMode, now) != RunStop::none) break;

    if (program.ui.redrawPending) {
      program.ui.redrawPending = false;
      drawRunScreen(program);
    }
  }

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

void runTransient(DriveProgram& program, TraceWriter& trace) {
  SimulationState& s = program.simulation;
  KeysOffOnExit keysOff(program.platform.keys, {1, 5, 6, 7, 8, 9});
  for (;;) {
    calculate(program, trace);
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
