#pragma once

// tulem-98's drive model: the series model stepping the program's simulation
// state, and tulem-98's share of the run preparation (the working copy, the knee
// points, the checks, the per-unit values and Ф1).

#include <memory>
#include <span>
#include <string_view>

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "program/simulation_state.h"
#include "series/model/series_motor_model.h"

namespace edrive {

class SeriesDriveModel final : public DriveModel {
 public:
  SeriesDriveModel(DriveParameters& parameters, ModelInputs& inputs, SimulationState& simulation);

  // Working copy, knee points ("Проверьте правильность" when one is zero), the
  // checks ("Введены не все параметры"), then the per-unit values, Kt, Ф1 (also
  // into entry 28) and the model's coefficients and stage data.
  Preparation prepare() override;
  int refusedEntry() const override { return refusedEntry_; }
  // The state is kept when initial conditions were entered since the last
  // preparation, and zeroed otherwise.
  void restart() override;

  void advanceStage(StageEvents& events) override;
  void integrateStep() override;
  void accumulateFigures() override;

  ModelReadings readings() const override;
  int stage() const override { return state_.stage; }
  double resistance() const override { return state_.R; }
  std::span<const double> state() const override { return state_.y; }
  std::span<const std::string_view> stateSymbols() const override { return seriesStateSymbols; }

  std::any ownState() const override;
  bool setOwnState(const std::any& state) override;

  // Where the model steps: for a kernel that steps the same runs side by side.
  const SeriesStateRef& steppedState() const { return state_; }

  SeriesConstants constants;

 private:
  DriveParameters& parameters_;
  ModelInputs& inputs_;
  SimulationState& simulation_;
  double R_ = 0.0;  // the stage resistance of the last step, p.u.
  SeriesAuxiliary aux_;
  SeriesStateRef state_;
  int refusedEntry_ = 0;
};

std::unique_ptr<DriveModel> makeSeriesDriveModel(DriveParameters& parameters, ModelInputs& inputs,
                                                 SimulationState& simulation);

}  // namespace edrive
