#pragma once

// kasin-98's drive model as the shared calculation drives it: the separately
// excited model over the program's simulation state (time, the six state variables
// I, W1, M12, W2, L, F, and the figures) and the mode inputs of the screens.

#include <array>
#include <span>
#include <string_view>

#include "engine/run_model.h"
#include "separate/separate_motor_model.h"

namespace edrive {

class SeparateRunModel final : public RunModel {
 public:
  // The model's coefficients, its stage resistance and its universal curve (the one
  // the start-up screen shows); alive as long as the calculation.
  SeparateMotorModel motor;

  // The checks of "Введены не все параметры" (a refusal does not return), the
  // per-unit constants, and the run's bases: Iн, Mн, the ideal no-load speed ω0
  // as the speed base, Tc, Tро, h, Tпп and 500 / Tпп.
  void prepare(DriveProgram& program) override;
  // State and time 0, stage 1, field weakening off.
  void restart(DriveProgram& program) override;
  // A drive at rest keeps its stage: a braking set up on the screens stays stage 6.
  bool restStartsOnStageOne() const override { return false; }
  int transientTimeEntry() const override;

  // The stage logic holds the run in pauseCalculation at every switch of a start.
  void advanceStage(DriveProgram& program) override;
  void integrateStep(DriveProgram& program) override;
  void accumulateFigures(DriveProgram& program) override;

  ModelReadings readings(const DriveProgram& program) const override;
  int stage(const DriveProgram& program) const override;
  double stageResistance(const DriveProgram&) const override { return motor.R; }
  std::span<const double> state(const DriveProgram& program) const override;
  std::span<const std::string_view> stateSymbols() const override { return symbols; }

  static constexpr std::array<std::string_view, 6> symbols = {"I", "W1", "M12", "W2", "L", "F"};
};

}  // namespace edrive
