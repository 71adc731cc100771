#include "engine/prepare_run.h"

#include <array>
#include <cstddef>

#include "engine/refusal_text.h"
#include "engine/refusal_windows.h"
#include "engine/sample_storage.h"
#include "program/drive_program.h"
#include "uikit/framed_window.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {

constexpr std::array<TextView, 2> choices = {"  Расчет продолжить  "_cp, "Расчет начать сначала"_cp};
constexpr int restartChoice = 2;

double entryOf(const DriveProgram& program, int n) {
  return program.parameters.entry[static_cast<std::size_t>(n)];
}

// The working values of the displays and the listing, taken before the checks: a
// refused preparation that followed a rescaling of the samples to a longer axis
// leaves that axis's Tпп as the one the next preparation compares with, so the
// samples are not squeezed a second time.
void takeWorkingBases(DriveProgram& program) {
  const ProgramProfile& p = program.profile;
  RunBases& b = program.simulation.bases;
  b.ratedCurrent = entryOf(program, p.ratedCurrentEntry);
  b.ratedTorque = entryOf(program, p.ratedTorqueEntry);
  b.speedBase = entryOf(program, p.speedBaseEntry);
  b.Tc = entryOf(program, p.elasticTimeConstantEntry);
  b.Tro = entryOf(program, p.memberTimeConstantEntry);
  b.h = entryOf(program, p.integrationStepEntry);
  b.Tpp = entryOf(program, p.transientTimeEntry);
}

// The choice window of a calculation that has samples, and what follows from it.
void continueOrRestart(DriveProgram& program) {
  SimulationState& s = program.simulation;
  framedWindow(program.ui, 28, 11, 51, 14, 4);
  const int choice = selectionList(program.ui, 1, choices, 12, 30);
  const bool escaped = choice == 0;
  if (escaped) s.preparationRefused = true;

  const double oldTpp = s.bases.Tpp;
  if (s.t > 1.05 * oldTpp) {
    // The last run reached the end of its axis: the next one starts a new axis.
    s.t = 0.0;
    s.samples.clear();
  }

  if (choice == restartChoice) {
    s.samples.clear();
    program.model->restart();
    s.t = 0.0;
    s.N = 0;
    s.figures.A = 0.0;
    s.figures.P = 0.0;
    s.figures.Ikvt = 0.0;
    s.figures.IkvR = 0.0;
    return;
  }

  const double newTpp = entryOf(program, program.profile.transientTimeEntry);
  if (!(newTpp > 0.0)) return;
  if (newTpp < oldTpp && s.t != 0.0) {
    s.preparationRefused = true;
  } else if (newTpp > oldTpp && !escaped) {
    // Esc changes nothing: the samples stay on the axis they were stored on, so that
    // they are squeezed once, when the longer axis is really taken.
    s.rescale = oldTpp / newTpp;
    rescaleSamples(s.samples, s.N, s.rescale);
  }
}

}  // namespace

RunPreparation prepareRun(DriveProgram& program) {
  SimulationState& s = program.simulation;
  s.preparationRefused = false;
  if (s.N > 0) continueOrRestart(program);
  if (s.preparationRefused) {
    s.preparationRefused = false;
    return RunPreparation::backToMenu;
  }

  program.parameters.initialStateEntered = false;
  const Preparation prepared = prepareCalculation(program);
  if (prepared != Preparation::go) {
    handOverRefusal(program, prepared);
    refuseParameters(program, prepared);
  }
  return RunPreparation::run;
}

Preparation prepareCalculation(DriveProgram& program) {
  SimulationState& s = program.simulation;
  takeWorkingBases(program);
  const Preparation prepared = program.model->prepare();
  if (prepared != Preparation::go) return prepared;

  if (program.profile.restStartsOnStageOne && program.model->readings().W1 == 0.0) program.inputs.stage = 1;
  if (s.t == 0.0) s.N = 0;
  s.zeroSpeedStopArmed = true;
  return Preparation::go;
}

}  // namespace edrive
