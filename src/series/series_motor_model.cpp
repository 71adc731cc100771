#include "series/series_motor_model.h"

#include "series/series_figures.h"
#include "series/series_step.h"

namespace edrive {

void SeriesMotorModel::advanceStage(StageEvents& events) { edrive::advanceStage(state, stages, events); }

void SeriesMotorModel::integrateStep() { edrive::integrateStep(state, coefficients, curve); }

void SeriesMotorModel::accumulateFigures() { edrive::accumulateFigures(state, coefficients); }

ModelReadings SeriesMotorModel::readings() const {
  ModelReadings r;
  r.t = state.t;
  r.I = state.y[seriesState::I];
  r.W1 = state.y[seriesState::W1];
  r.L = state.y[seriesState::L];
  r.M12 = state.y[seriesState::M12];
  r.W2 = state.y[seriesState::W2];
  r.M = state.aux.M;
  return r;
}

}  // namespace edrive
