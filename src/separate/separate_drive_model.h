#pragma once

// The separately excited model behind the run loop's model interface. It holds no
// data of its own: it works on the model, the mode inputs, the switching control,
// and the time, state and figures where their owner keeps them (the program's
// simulation state, or a test's variables), so that nothing has to be copied back
// and forth around a pass.

#include <span>

#include "engine/drive_model.h"
#include "engine/simulation_state.h"
#include "params/drive_parameters.h"
#include "separate/separate_motor_model.h"

namespace edrive {

// What the run loop reads after a step: t, the state, and the motor torque of the
// step's last derivative evaluation.
ModelReadings separateReadings(const SeparateMotorModel& model, double t, const SeparateVector& y);

// The places the model works on; all must outlive the SeparateDriveModel.
struct SeparateDriveParts {
  SeparateMotorModel& model;
  ModelInputs& inputs;            // U, braking flag and stage, as the mode screens set them
  const int& switchingControl;    // 1 by speed, 2 by time
  double& t;
  SeparateVector& y;
  RunFigures& figures;
};

class SeparateDriveModel final : public DriveModel {
 public:
  explicit SeparateDriveModel(const SeparateDriveParts& parts) : p_(parts) {}

  void advanceStage(StageEvents& events) override;
  void integrateStep() override;
  void accumulateFigures() override;

  ModelReadings readings() const override { return separateReadings(p_.model, p_.t, p_.y); }
  const RunFigures& figures() const override { return p_.figures; }
  int stage() const override { return p_.inputs.stage; }
  double resistance() const override { return p_.model.R; }
  std::span<const double> stateVector() const override { return p_.y; }

 private:
  SeparateDriveParts p_;
};

}  // namespace edrive
