/*
 * Adapts the series drive's free functions to the DriveModel interface. Time, state vector,
 * figures and stage come from the objects passed to the constructor; the model itself holds the
 * constants, the stage resistance and the auxiliary values, and state_ joins both for the step
 * functions. prepare has to succeed before stepping, since it fills the constants these functions
 * read.
 */
#include "series/model/series_drive_model.h"

#include <cstddef>

#include "series/model/series_entries.h"
#include "series/model/magnetization_curve.h"
#include "series/model/series_figures.h"
#include "series/model/series_model_setup.h"
#include "series/model/series_preparation.h"
#include "series/model/series_stages.h"
#include "series/model/series_step.h"

namespace edrive {

SeriesDriveModel::SeriesDriveModel(DriveParameters& parameters, ModelInputs& inputs, SimulationState& simulation)
    : parameters_(parameters),
      inputs_(inputs),
      simulation_(simulation),
      state_(simulation.t, std::span<double, seriesStateSize>(simulation.y.data(), seriesStateSize), inputs.stage,
             R_, aux_, simulation.figures) {}

Preparation SeriesDriveModel::prepare() {
  const Preparation prepared = prepareSeriesConstants(constants, parameters_, inputs_, simulation_.bases.Kt);
  // Cleared first so that a successful preparation does not leave the entry of an earlier refusal.
  refusedEntry_ = 0;
  if (prepared == Preparation::checkCatalogue) refusedEntry_ = firstZeroKneeEntry(parameters_);
  if (prepared == Preparation::notAllParameters) refusedEntry_ = seriesMissingEntry(takeSeriesWorkingCopy(parameters_));
  return prepared;
}

void SeriesDriveModel::restart() {
  if (parameters_.initialStateEntered) {
    // Used up here: entered initial conditions serve one restart, and the next one zeroes the
    // state.
    parameters_.initialStateEntered = false;
    return;
  }
  for (double& v : state_.y) v = 0.0;
}

// Without the edrive:: qualifier the name would find this member, which hides the free function.
void SeriesDriveModel::advanceStage(StageEvents& events) { edrive::advanceStage(state_, constants.stages, events); }

void SeriesDriveModel::integrateStep() { edrive::integrateStep(state_, constants.coefficients, constants.curve); }

void SeriesDriveModel::accumulateFigures() { edrive::accumulateFigures(state_, constants.coefficients); }

ModelReadings SeriesDriveModel::readings() const { return seriesReadings(state_.t, state_.y, state_.aux); }

namespace {

struct SeriesOwnState {
  SeriesConstants constants;
  double R = 0.0;
  SeriesAuxiliary aux;
};

}  // namespace

// The copy includes the curve's search index along with the constants, but not the state vector,
// time or figures, which belong to the simulation.
std::any SeriesDriveModel::ownState() const { return SeriesOwnState{constants, R_, aux_}; }

bool SeriesDriveModel::setOwnState(const std::any& state) {
  // Gives null for an empty any or another type, so such a value is refused before anything
  // changes.
  const auto* own = std::any_cast<SeriesOwnState>(&state);
  if (!own) return false;
  constants = own->constants;
  R_ = own->R;
  aux_ = own->aux;
  return true;
}

std::unique_ptr<DriveModel> makeSeriesDriveModel(DriveParameters& parameters, ModelInputs& inputs,
                                                 SimulationState& simulation) {
  return std::make_unique<SeriesDriveModel>(parameters, inputs, simulation);
}

}  // namespace edrive
