#include "run_screens/prepare_run.h"

#include <array>
#include <cstddef>

#include "engine/prepare_calculation.h"
#include "engine/refusal_text.h"
#include "run_screens/refusal_windows.h"
#include "engine/sample_storage.h"
#include "interactive/drive_program.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

constexpr std::array<TextView, 2> choices = {"  Расчет продолжить  "_cp, "Расчет начать сначала"_cp};
constexpr int restartChoice = 2;
constexpr ChoiceWindow choiceWindow = {{28, 11, 51, 14, colour::red}, choices, 12, 30};

// The choice window of a calculation that has samples, and what follows from it.
void continueOrRestart(DriveProgram& program) {
  SimulationState& s = program.core.simulation;
  const int choice = chooseInWindow(program.ui, choiceWindow, 1);
  const bool escaped = choice == 0;
  if (escaped) s.preparationRefused = true;

  const double oldTpp = s.bases.Tpp;
  if (s.t > 1.05 * oldTpp) {
    // The last run reached the end of its axis: the next one starts a new axis.
    s.t = 0.0;
    s.samples.clear();
  }

  if (choice == restartChoice) {
    restartCalculation(program.core);
    return;
  }

  const double newTpp = program.core.parameters.entry[static_cast<std::size_t>(program.profile.drive.transientTimeEntry)];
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

// Tells the program's run sink, if any, of a preparation that refused its set.
void handOverRefusal(DriveProgram& program, Preparation refusal) {
  if (program.runSink) program.runSink->runFinished(program, refusedRun(0, refusalMessage(program.core, refusal)));
}

}  // namespace

RunPreparation prepareRun(DriveProgram& program) {
  SimulationState& s = program.core.simulation;
  s.preparationRefused = false;
  if (s.N > 0) continueOrRestart(program);
  if (s.preparationRefused) {
    s.preparationRefused = false;
    return RunPreparation::backToMenu;
  }

  program.core.parameters.initialStateEntered = false;
  const Preparation prepared = prepareCalculation(program.core);
  if (prepared != Preparation::go) {
    handOverRefusal(program, prepared);
    refuseParameters(program, prepared);
  }
  return RunPreparation::run;
}

}  // namespace edrive
