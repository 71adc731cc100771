/*
 * Plugs a Calculation into the shell by filling four of its hooks. Each lambda captures its own
 * copy of the shared pointer, so the model and trace writer live as long as a hook still holds
 * them.
 */
#include "engine/calculation.h"

#include "engine/prepare_run.h"
#include "engine/run_screen.h"
#include "engine/run_transient.h"
#include "shell/drive_program.h"

namespace edrive {

void attachCalculation(ProgramHooks& hooks, std::shared_ptr<Calculation> calculation) {
  hooks.prepareRun = [calculation](DriveProgram& program) { return prepareRun(program, *calculation); };
  hooks.runTransient = [calculation](DriveProgram& program) { runTransient(program, *calculation); };
  hooks.showCurrentValues = [calculation](DriveProgram& program) {
    showRunCurrentValues(program, calculation->model->readings(program));
  };
  hooks.redrawRunView = [calculation](DriveProgram& program) {
    drawRunView(program, calculation->model->readings(program));
  };
}

}  // namespace edrive
