#pragma once

// The series model set up from the built-in example set (F4) in start mode, through
// the run preparation's working copy and per-unit values, as a calculation starts.

#include <cstddef>
#include <stdexcept>

#include "series/model/series_entries.h"
#include "series/model/series_preparation.h"
#include "program/drive_parameters.h"
#include "series/model/series_model_setup.h"
#include "series/model/series_motor_model.h"
#include "series/model/series_drive_profile.h"
#include "support/stage_recorder.h"

namespace edrive::testing {

inline DriveParameters exampleParameters() {
  DriveParameters p;
  p.entryCount = seriesEntry::count;
  p.entry[seriesEntry::loadKind] = 1;
  p.entry[seriesEntry::switchingControl] = 1;
  for (const ExampleValue& v : seriesDriveProfile().exampleSet) p.entry[static_cast<std::size_t>(v.entry)] = v.value;
  return p;
}

// The model as the preparation leaves it: state at rest, stage 1, curve prepared
// with Ф1 computed.
inline SeriesMotorModel preparedModel(DriveParameters p, const ModelInputs& inputs = {}) {
  SeriesMotorModel m;
  double Kt = 0.0;
  if (prepareSeriesConstants(m, p, inputs, Kt) == Preparation::checkCatalogue)
    throw std::runtime_error("catalogue check failed");
  m.state.stage = inputs.stage;
  return m;
}

// One loop pass as the run loop makes it.
inline void runPass(SeriesMotorModel& m, StageRecorder& events) {
  ++events.pass;
  advanceStage(m.state, m.stages, events);
  integrateStep(m.state, m.coefficients, m.curve);
  accumulateFigures(m.state, m.coefficients);
}

}  // namespace edrive::testing
