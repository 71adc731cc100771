/*
 * Each method passes the model's own data to a free function that does the work, so the object
 * adds no arithmetic of its own.
 */
#include "series/series_motor_model.h"

#include "series/series_figures.h"
#include "series/series_step.h"

namespace edrive {

// The edrive:: is needed: inside the class the plain name finds this member, which hides the free
// function.
void SeriesMotorModel::advanceStage(StageEvents& events) { edrive::advanceStage(state, stages, events); }

void SeriesMotorModel::integrateStep() { edrive::integrateStep(state, coefficients, curve); }

void SeriesMotorModel::accumulateFigures() { edrive::accumulateFigures(state, coefficients); }

ModelReadings SeriesMotorModel::readings() const { return seriesReadings(state.t, state.y, state.aux); }

}  // namespace edrive
