#include "separate/separate_run_model.h"

#include <type_traits>

#include "params/drive_parameters.h"
#include "separate/separate_figures.h"
#include "separate/separate_preparation.h"
#include "separate/separate_stages.h"
#include "separate/separate_step.h"
#include "shell/drive_program.h"
#include "shell/error_trap.h"
#include "shell/pause_calculation.h"

namespace edrive {

// The model steps the program's state vector in place.
static_assert(std::is_same_v<SeparateVector, decltype(SimulationState::y)>);

namespace {

// A switch of a start stage holds the calculation until a key (or F5).
class PauseAtSwitch final : public StageEvents {
 public:
  explicit PauseAtSwitch(DriveProgram& program) : program_(program) {}
  void onStageSwitch() override { pauseCalculation(program_); }

 private:
  DriveProgram& program_;
};

}  // namespace

void SeparateRunModel::prepare(DriveProgram& program) {
  // The working copy comes before the checks, as in tulem-98: a refused preparation
  // that followed a rescaling of the samples to a longer axis leaves that axis's
  // Tпп as the one the next preparation compares with, so the samples are not
  // squeezed a second time.
  using namespace separateEntry;
  const auto& e = program.parameters.entry;
  RunBases& b = program.simulation.bases;
  b.ratedCurrent = e[ratedCurrent];
  b.ratedTorque = e[ratedTorque];
  b.speedBase = e[noLoadSpeed];
  b.Tc = e[elasticTimeConstant];
  b.Tro = e[memberTimeConstant];
  b.h = e[integrationStep];
  b.Tpp = e[transientTime];
  if (prepareSeparateModel(program.parameters, motor) == SeparatePreparation::notAllParameters)
    showNotAllParameters(program);
  b.Kt = motor.k.k;
}

void SeparateRunModel::restart(DriveProgram& program) {
  SimulationState& s = program.simulation;
  restartSeparateModel(motor, program.model, s.t, s.y);
}

int SeparateRunModel::transientTimeEntry() const { return separateEntry::transientTime; }

void SeparateRunModel::advanceStage(DriveProgram& program) {
  SimulationState& s = program.simulation;
  PauseAtSwitch pause(program);
  edrive::advanceStage(motor, program.model, program.parameters.switchingControl, s.t, s.y, pause);
}

void SeparateRunModel::integrateStep(DriveProgram& program) {
  SimulationState& s = program.simulation;
  edrive::integrateStep(motor, program.model, s.t, s.y);
}

void SeparateRunModel::accumulateFigures(DriveProgram& program) {
  SimulationState& s = program.simulation;
  edrive::accumulateFigures(motor, program.model, s.y, s.figures);
}

ModelReadings SeparateRunModel::readings(const DriveProgram& program) const {
  using namespace separateIndex;
  const SimulationState& s = program.simulation;
  return {s.t, s.y[I], s.y[W1], s.y[L], s.y[M12], s.y[W2], motor.aux.M};
}

int SeparateRunModel::stage(const DriveProgram& program) const { return program.model.stage; }

std::span<const double> SeparateRunModel::state(const DriveProgram& program) const {
  return program.simulation.y;
}

}  // namespace edrive
