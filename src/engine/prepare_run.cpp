#include "engine/prepare_run.h"

#include <array>

#include "engine/calculation.h"
#include "engine/sample_storage.h"
#include "uikit/framed_window.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {

constexpr std::array<TextView, 2> choices = {"  Расчет продолжить  "_cp, "Расчет начать сначала"_cp};
constexpr int restartChoice = 2;

double transientTimeEntry(const DriveProgram& program, const RunModel& model) {
  return program.parameters.entry[static_cast<std::size_t>(model.transientTimeEntry())];
}

// The choice window of a calculation that has samples, and what follows from it.
void continueOrRestart(DriveProgram& program, Calculation& calculation) {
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
    calculation.model->restart(program);
    s.t = 0.0;
    s.N = 0;
    s.figures.A = 0.0;
    s.figures.P = 0.0;
    s.figures.Ikvt = 0.0;
    s.figures.IkvR = 0.0;
    return;
  }

  const double newTpp = transientTimeEntry(program, *calculation.model);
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

RunPreparation prepareRun(DriveProgram& program, Calculation& calculation) {
  SimulationState& s = program.simulation;
  s.preparationRefused = false;
  if (s.N > 0) continueOrRestart(program, calculation);
  if (s.preparationRefused) {
    s.preparationRefused = false;
    return RunPreparation::backToMenu;
  }

  program.parameters.initialStateEntered = false;
  calculation.model->prepare(program);

  RunModel& model = *calculation.model;
  if (model.restStartsOnStageOne() && model.readings(program).W1 == 0.0) program.model.stage = 1;
  if (s.t == 0.0) s.N = 0;
  s.zeroSpeedStopArmed = true;
  return RunPreparation::run;
}

}  // namespace edrive
