#include "run_screens/run_transient.h"

#include "engine/run_loop.h"
#include "engine/run_passes.h"
#include "engine/trace_writer.h"
#include "interactive/drive_program.h"
#include "results/current_values.h"
#include "results/numeric_view.h"
#include "run_screens/live_run_screen.h"
#include "run_screens/result_view.h"
#include "run_screens/run_keys.h"
#include "text/runtime_error.h"
#include "engine/refusal_text.h"
#include "uikit/date_time_stamp.h"

namespace edrive {

namespace {

// The ended run to the program's sink, a run-time error as a refused run.
FinishedRun calculateAndHandOver(DriveProgram& program, TraceWriter& trace) {
  // Without --trace the screen watches alone, through a loop made for it.
  LiveRunScreen screen(program);
  RunObservers withTrace{&trace, &screen};
  FinishedRun run;
  try {
    run = trace.enabled() ? runCalculation(program.core, withTrace) : runObservedCalculation(program.core, screen);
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
  SimulationState& s = program.core.simulation;
  DriveModel& model = *program.core.model;
  for (int n : runKeys) platform.keys.disableKey(n);

  if (program.runView.viewMode == ViewMode::Numeric) {
    const ModelReadings now = model.readings();
    text.clearScreen();
    text.moveTo(30, 30);
    text.setColour(colour::yellow);
    text.write("Нажмите любую клавишу !"_cp);
    text.setColour(colour::white);
    showNumericLabels(platform);
    showNumericValues(platform, s.bases, s.figures, now);
    showCurrentValues(platform, ViewMode::Numeric, s.bases, s.figures, now);
    showDateTimeStamp(program.ui, program.profile.uiProfile());
    text.flushKeys();
    text.waitKey();
  }
  s.finishRequested = false;
  program.runView.viewMode = ViewMode::Graph;
}

}  // namespace

void runTransient(DriveProgram& program, TraceWriter& trace) {
  SimulationState& s = program.core.simulation;
  KeysOffOnExit keysOff(program.platform.keys, resultViewKeys);
  for (;;) {
    calculateAndHandOver(program, trace);
    endRun(program);
    showResultView(program);
    if (!program.runView.continueRequested) return;
    program.runView.continueRequested = false;
    if (s.t > 1.05 * s.bases.Tpp) {
      // The last run went past the end of its axis: a new axis, the state carried on.
      s.t = 0.0;
      s.N = 0;
      s.samples.clear();
    }
  }
}

}  // namespace edrive
