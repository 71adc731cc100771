#include "run_screens/live_run_screen.h"

#include "interactive/drive_program.h"
#include "results/current_values.h"
#include "results/live_curves.h"
#include "results/numeric_view.h"
#include "run_screens/pause_at_switch.h"
#include "run_screens/run_keys.h"
#include "run_screens/run_screen.h"

namespace edrive {

void LiveRunScreen::runStarting() {
  armRunKeys(program_);
  drawRunScreen(program_);
}

void LiveRunScreen::stageSwitched() { pauseCalculation(program_); }

// Function keys act through their handlers; other keys are dropped.
void LiveRunScreen::stepIntegrated() { program_.platform.text.flushKeys(); }

void LiveRunScreen::sampleStored(const ModelReadings& now) {
  Platform& platform = program_.platform;
  const SimulationState& s = program_.core.simulation;
  if (program_.core.run.stepDelay > 0) platform.stepDelay(program_.core.run.stepDelay);

  if (s.viewMode == 0) {
    showLiveTimeAndPath(platform, now);
    plotLivePoints(platform, graphScalesOf(s), s.bases.Kt, now);
  } else {
    showNumericValues(platform, s.bases, s.figures, now);
  }
}

void LiveRunScreen::passGoesOn() {
  if (!program_.ui.redrawPending) return;
  program_.ui.redrawPending = false;
  drawRunScreen(program_);
}

}  // namespace edrive
