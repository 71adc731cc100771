#pragma once

// The live run screen as the run loop's observer: the run keys and the run screen
// at the start, a hold at each switch of a start stage, the keys' safe point after
// each step's integration, the step delay of the calculation speed with the live
// graph or the present values after each stored sample, and a full redraw when a
// handler asked for one. The pass hooks stand here, so that the loop made for
// this observer (engine/run_passes.h) runs them as its own code.

#include "interactive/drive_program.h"
#include "program/run_observer.h"
#include "results/current_values.h"
#include "results/live_curves.h"
#include "results/numeric_view.h"
#include "run_screens/run_screen.h"

namespace edrive {

class LiveRunScreen final : public RunObserver {
 public:
  explicit LiveRunScreen(DriveProgram& program) : program_(program) {}

  void runStarting() override;
  void stageSwitched() override;

  // Function keys act through their handlers; other keys are dropped.
  void stepIntegrated() override { program_.platform.text.flushKeys(); }

  void sampleStored(const ModelReadings& now) override {
    Platform& platform = program_.platform;
    const SimulationState& s = program_.core.simulation;
    if (program_.core.run.stepDelay > 0) platform.stepDelay(program_.core.run.stepDelay);
    if (program_.runView.viewMode == ViewMode::Graph) {
      showLiveTimeAndPath(platform, now);
      plotLivePoints(platform, program_.runView.graph, s.bases.Kt, now);
    } else {
      showNumericValues(platform, s.bases, s.figures, now);
    }
  }

  void passGoesOn() override {
    if (!program_.ui.redrawPending) return;
    program_.ui.redrawPending = false;
    drawRunScreen(program_);
  }

 private:
  DriveProgram& program_;
};

}  // namespace edrive
