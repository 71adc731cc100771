/*
 * Binds the function keys to small handlers, one set for a running calculation and one for the
 * result view. Finishing, leaving and redrawing only raise flags, which the code that owns the
 * screen acts on later; help, speed and listing are opened straight from their handlers. The
 * handlers hold the program by reference, so it must outlive the bindings.
 */
#include "run_screens/run_keys.h"

#include "keys/key_names.h"
#include "params/calculation_speed.h"
#include "interactive/drive_program.h"
#include "results/listing.h"
#include "uikit/help_handlers.h"

namespace edrive {

namespace {

void bindSpeedWindow(DriveProgram& program) {
  program.platform.keys.bindKey(functionKey::f6, [&program] { editCalculationSpeed(program); });
}

}  // namespace

void armRunKeys(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  keys.bindKey(functionKey::f5, [&program] {
    program.core.simulation.finishRequested = true;
    program.platform.keys.disableKey(functionKey::f5);  // further presses do nothing until the next run entry
  });
  bindSpeedWindow(program);
  keys.bindKey(functionKey::f8, [&program] {
    program.runView.viewMode = program.runView.viewMode == ViewMode::Graph ? ViewMode::Numeric : ViewMode::Graph;
    program.ui.redrawPending = true;
  });
  // Keys are enabled only after all the handlers above are bound.
  for (int n : runKeys) keys.enableKey(n);
}

void armResultViewKeys(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  keys.bindKey(functionKey::f1, [&program] { showAfterRunHelp(program.ui, program.profile.uiProfile()); });
  keys.bindKey(functionKey::f5, [&program] {
    // This flag tells F5 from F9: both leave the view, but runTransient starts another calculation
    // only when it is set.
    program.runView.continueRequested = true;
    program.runView.leaveResultView = true;
  });
  bindSpeedWindow(program);
  keys.bindKey(functionKey::f7, [&program] {
    program.runView.graph.blackAndWhite = !program.runView.graph.blackAndWhite;
    program.ui.redrawPending = true;
  });
  keys.bindKey(functionKey::f8, [&program] { showListing(program); });
  keys.bindKey(functionKey::f9, [&program] {
    program.runView.leaveResultView = true;
    program.platform.keys.disableKey(functionKey::f9);
  });
  for (int n : resultViewKeys) keys.enableKey(n);
}

}  // namespace edrive
