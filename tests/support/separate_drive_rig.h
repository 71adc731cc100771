#pragma once

// A separately excited drive on the example set, run pass by pass as the run loop
// runs it: the stage logic (counting its pauses), the step, the figures.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <utility>

#include "program/simulation_state.h"
#include "program/drive_parameters.h"
#include "interactive/program_profile.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_figures.h"
#include "separate/model/separate_motor_model.h"
#include "separate/model/separate_preparation.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/model/separate_stages.h"
#include "separate/model/separate_step.h"
#include "support/stage_recorder.h"

namespace edrive::testing {

// The example set of F4 on a fresh parameter set (active load, switching by speed).
inline DriveParameters separateExampleParameters() {
  DriveParameters p;
  p.entryCount = separateEntry::count;
  p.entry[separateEntry::loadKind] = 1;
  p.entry[separateEntry::switchingControl] = 1;
  for (const ExampleValue& v : separateDriveProfile().exampleSet) p.entry[static_cast<std::size_t>(v.entry)] = v.value;
  return p;
}

struct SeparateDriveRig {
  DriveParameters parameters = separateExampleParameters();
  ModelInputs inputs;
  SeparateMotorModel model;
  double t = 0.0;
  SeparateVector y{};
  RunFigures figures;
  StageRecorder stages;  // the switches the stage logic reported

  double& entry(int n) { return parameters.entry[static_cast<std::size_t>(n)]; }

  // Accepts the entries as they are now and starts the calculation anew.
  void prepare() {
    ASSERT_EQ(prepareSeparateModel(parameters, model), SeparatePreparation::accepted);
    restartSeparateModel(model, inputs, t, y);
    figures = RunFigures{};
  }
  void advance() {
    advanceStage(model, inputs, parameters.switchingControl, t, y, stages);
  }
  // One pass of the run loop.
  void pass() {
    advance();
    integrateStep(model, inputs, t, y);
    accumulateFigures(model, inputs, y, figures);
  }
  // Passes until the working-member speed has fallen to 0 or below (or `limit`
  // passes); the number of passes made.
  int brakeToRest(int limit) {
    int n = 0;
    while (n < limit) {
      pass();
      ++n;
      if (y[separateIndex::W2] <= 0.0) break;
    }
    return n;
  }
  void selectBraking(double U) {
    inputs.stage = 6;
    inputs.brakingMode = BrakingMode::Braking;
    inputs.supplyVoltage = U;
  }
};

}  // namespace edrive::testing
