#include "engine/prepare_calculation.h"

#include <cstddef>

namespace edrive {

namespace {

double entryOf(const DriveCore& core, int n) { return core.parameters.entry[static_cast<std::size_t>(n)]; }

// The working values of the displays and the listing, taken before the checks: a
// refused preparation that followed a rescaling of the samples to a longer axis
// leaves that axis's Tпп as the one the next preparation compares with, so the
// samples are not squeezed a second time.
void takeWorkingBases(DriveCore& core) {
  const DriveProfile& p = core.drive;
  RunBases& b = core.simulation.bases;
  b.ratedCurrent = entryOf(core, p.ratedCurrentEntry);
  b.ratedTorque = entryOf(core, p.ratedTorqueEntry);
  b.speedBase = entryOf(core, p.speedBaseEntry);
  b.Tc = entryOf(core, p.elasticTimeConstantEntry);
  b.Tro = entryOf(core, p.memberTimeConstantEntry);
  b.h = entryOf(core, p.integrationStepEntry);
  b.Tpp = entryOf(core, p.transientTimeEntry);
}

}  // namespace

Preparation prepareCalculation(DriveCore& core) {
  SimulationState& s = core.simulation;
  takeWorkingBases(core);
  const Preparation prepared = core.model->prepare();
  if (prepared != Preparation::go) return prepared;

  if (core.drive.restStartsOnStageOne && core.model->readings().W1 == 0.0) core.inputs.stage = 1;
  if (s.t == 0.0) s.N = 0;
  s.zeroSpeedStopArmed = true;
  return Preparation::go;
}

void restartCalculation(DriveCore& core) {
  SimulationState& s = core.simulation;
  s.samples.clear();
  core.model->restart();
  s.t = 0.0;
  s.N = 0;
  s.figures.mechanicalEnergy = 0.0;
  s.figures.electricalEnergy = 0.0;
  s.figures.currentSquaredTime = 0.0;
  s.figures.addedResistanceCurrentSquaredTime = 0.0;
}

}  // namespace edrive
