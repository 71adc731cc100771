#pragma once

// The series-excitation drive's constants — its coefficients, its stage data and
// its magnetization curve, plain data that the run preparation and the mode
// screens fill — and the same model on a state of its own, as the model tests and
// the benchmarks step it outside a program. Like the separate model's, its steps
// are free functions over this data (series_stages.h, series_step.h,
// series_figures.h).

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "series/model/magnetization_curve.h"
#include "series/model/series_coefficients.h"
#include "series/model/series_figures.h"
#include "series/model/series_stages.h"
#include "series/model/series_state.h"
#include "series/model/series_step.h"

namespace edrive {

struct SeriesConstants {
  SeriesCoefficients coefficients;
  SeriesStageData stages;
  MagnetizationCurve curve;
};

// The series model's share of a run preparation: working copy, knee points (a zero
// one: checkCatalogue), the checks (notAllParameters), then the per-unit values, Kt
// (500 / Tпп), Ф1 (also into entry 28), the coefficients and the stage data.
Preparation prepareSeriesConstants(SeriesConstants& constants, DriveParameters& parameters,
                                   const ModelInputs& inputs, double& Kt);

// The constants with a state of their own.
struct SeriesMotorModel : SeriesConstants {
  SeriesModelState state;
};

// The per-unit values the run loop reads after a step.
inline ModelReadings seriesReadings(double t, std::span<const double, seriesStateSize> y, const SeriesAuxiliary& aux) {
  using namespace seriesState;
  return {t, y[I], y[W1], y[L], y[M12], y[W2], aux.M};
}

}  // namespace edrive
