#pragma once

// kasin-98's drive model: the separately excited model stepping the program's
// simulation state (time, the six state variables I, W1, M12, W2, L, F, and the
// figures) with the mode inputs of the screens.

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "program/simulation_state.h"
#include "separate/model/separate_motor_model.h"
#include "separate/model/separate_preparation.h"

namespace edrive {

class SeparateDriveModel final : public DriveModel {
 public:
  SeparateDriveModel(DriveParameters& parameters, ModelInputs& inputs, SimulationState& simulation)
      : parameters_(parameters), inputs_(inputs), simulation_(simulation) {}

  // The checks of "Введены не все параметры", then the per-unit constants and Kt
  // (500 / Tпп).
  Preparation prepare() override;
  int refusedEntry() const override { return separateMissingEntry(parameters_); }
  // State and time 0, stage 1, field weakening off.
  void restart() override;

  void advanceStage(StageEvents& events) override;
  void integrateStep() override;
  void accumulateFigures() override;

  ModelReadings readings() const override;
  int stage() const override { return inputs_.stage; }
  double resistance() const override { return motor.R; }
  std::span<const double> state() const override { return simulation_.y; }
  std::span<const std::string_view> stateSymbols() const override { return symbols; }
  // The flux is kept with each sample.
  std::span<const ExtraReading> extraReadings() const override { return extras; }

  // The motor below, field weakening, stage resistance and last evaluation with it.
  std::any ownState() const override { return motor; }
  bool setOwnState(const std::any& state) override;

  static constexpr std::array<std::string_view, 6> symbols = {"I", "W1", "M12", "W2", "L", "F"};
  static constexpr std::array<ExtraReading, 1> extras = {ExtraReading{"F", separateIndex::F}};

  // The model's coefficients, its stage resistance and its universal curve (the one
  // the start-up screen shows); alive as long as the program.
  SeparateMotorModel motor;

 private:
  DriveParameters& parameters_;
  ModelInputs& inputs_;
  SimulationState& simulation_;
};

std::unique_ptr<DriveModel> makeSeparateDriveModel(DriveParameters& parameters, ModelInputs& inputs,
                                                   SimulationState& simulation);

}  // namespace edrive
