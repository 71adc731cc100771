#pragma once

// What the whole-run benchmarks hold the programs against: each program's example
// set as it stands after F4, and a bare loop of its model's own three steps from rest
// to the end of the axis, with no platform, screen, samples or checks around them.

#include "program/drive_parameters.h"
#include "program/drive_profile.h"
#include "program/parameter_set.h"
#include "program/simulation_state.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_figures.h"
#include "separate/model/separate_preparation.h"
#include "separate/model/separate_stages.h"
#include "separate/model/separate_step.h"
#include "series/model/series_entries.h"
#include "series/model/series_motor_model.h"

namespace edrive::bench {

struct ExampleSet {
  DriveParameters parameters;
  ModelInputs inputs;
  // With `stepEntry`, the integration step is `step` instead of the example's own.
  explicit ExampleSet(const DriveProfile& profile, int stepEntry = 0, double step = 0.0) {
    RunSettings run;
    TextView staticTorqueLine;
    initialiseDriveParameters(parameters, inputs, run, profile);
    loadExampleSet(parameters, inputs, staticTorqueLine, profile);
    if (stepEntry > 0) parameters.entry[static_cast<std::size_t>(stepEntry)] = step;
  }
};

struct NoPause final : StageEvents {
  void onStageSwitch() override {}
};

// The series model prepared as the run preparation does.
inline SeriesMotorModel preparedSeriesModel(ExampleSet& example) {
  SeriesMotorModel m;
  double Kt = 0.0;
  (void)prepareSeriesConstants(m, example.parameters, example.inputs, Kt);
  m.state.stage = example.inputs.stage;
  return m;
}

// One bare run of a prepared series model; the passes it took.
inline long bareSeriesRun(SeriesMotorModel& m, double end) {
  NoPause events;
  long passes = 0;
  while (m.state.t < end) {
    advanceStage(m.state, m.stages, events);
    integrateStep(m.state, m.coefficients, m.curve);
    accumulateFigures(m.state, m.coefficients);
    ++passes;
  }
  return passes;
}

// One bare run of the separately excited model prepared and restarted as kasin-98's
// run does; the passes it took. `y` and `figures` keep the results.
inline long bareSeparateRun(SeparateMotorModel model, ModelInputs inputs, SwitchingControl control, double end,
                            SeparateVector& y, RunFigures& figures) {
  NoPause events;
  double t = 0.0;
  y = SeparateVector{};
  figures = RunFigures{};
  restartSeparateModel(model, inputs, t, y);
  long passes = 0;
  while (t < end) {
    advanceStage(model, inputs, control, t, y, events);
    integrateStep(model, inputs, t, y);
    accumulateFigures(model, inputs, y, figures);
    ++passes;
  }
  return passes;
}

}  // namespace edrive::bench
