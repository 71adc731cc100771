/*
 * Connects the program's generic drive interface to the free functions of the separately excited
 * model. Time, state vector and figures live in the shared simulation state and are changed in
 * place, while coefficients, curve and last evaluation stay in motor. A successful prepare has to
 * precede restart and stepping, since these work from the coefficients it computes.
 */
#include "separate/model/separate_drive_model.h"

#include <type_traits>

#include "separate/model/separate_figures.h"
#include "separate/model/separate_preparation.h"
#include "separate/model/separate_stages.h"
#include "separate/model/separate_state.h"
#include "separate/model/separate_step.h"

namespace edrive {

// The model steps the program's state vector in place.
static_assert(std::is_same_v<SeparateVector, decltype(SimulationState::y)>);

Preparation SeparateDriveModel::prepare() {
  if (prepareSeparateModel(parameters_, motor) == SeparatePreparation::notAllParameters)
    return Preparation::notAllParameters;
  // Reached only on success, so a refused preparation leaves the earlier Kt standing. A transient
  // time of 10 s gives 500 / 10 = 50.
  simulation_.bases.Kt = motor.k.k;
  return Preparation::go;
}

void SeparateDriveModel::restart() { restartSeparateModel(motor, inputs_, simulation_.t, simulation_.y); }

void SeparateDriveModel::advanceStage(StageEvents& events) {
  // The edrive:: prefix is needed: the member of the same name hides the free function.
  edrive::advanceStage(motor, inputs_, parameters_.switchingControl, simulation_.t, simulation_.y, events);
}

void SeparateDriveModel::integrateStep() { edrive::integrateStep(motor, inputs_, simulation_.t, simulation_.y); }

void SeparateDriveModel::accumulateFigures() {
  edrive::accumulateFigures(motor, inputs_, simulation_.y, simulation_.figures);
}

ModelReadings SeparateDriveModel::readings() const {
  using namespace separateIndex;
  const SimulationState& s = simulation_;
  // The order is that of ModelReadings, with L ahead of M12, unlike the state vector. M comes from
  // the last stored evaluation and is not recomputed here.
  return {s.t, s.y[I], s.y[W1], s.y[L], s.y[M12], s.y[W2], motor.aux.M};
}

bool SeparateDriveModel::setOwnState(const std::any& state) {
  const auto* own = std::any_cast<SeparateMotorModel>(&state);
  // The pointer form of any_cast gives null for a foreign type instead of throwing, so motor stays
  // untouched.
  if (!own) return false;
  motor = *own;
  return true;
}

std::unique_ptr<DriveModel> makeSeparateDriveModel(DriveParameters& parameters, ModelInputs& inputs,
                                                   SimulationState& simulation) {
  return std::make_unique<SeparateDriveModel>(parameters, inputs, simulation);
}

}  // namespace edrive
