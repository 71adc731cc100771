#pragma once

// The series-excitation drive behind the run loop's model interface: its state,
// its coefficients, its stage data and its magnetization curve, all plain data
// that the run preparation and the mode screens fill.

#include "engine/drive_model.h"
#include "series/magnetization_curve.h"
#include "series/series_coefficients.h"
#include "series/series_stages.h"
#include "series/series_state.h"

namespace edrive {

class SeriesMotorModel final : public DriveModel {
 public:
  SeriesModelState state;
  SeriesCoefficients coefficients;
  SeriesStageData stages;
  MagnetizationCurve curve;

  void advanceStage(StageEvents& events) override;
  void integrateStep() override;
  void accumulateFigures() override;

  ModelReadings readings() const override;
  const RunFigures& figures() const override { return state.figures; }
  int stage() const override { return state.stage; }
  double resistance() const override { return state.R; }
  std::span<const double> stateVector() const override { return state.y; }
};

}  // namespace edrive
