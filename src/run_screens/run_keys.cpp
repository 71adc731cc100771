#include "run_screens/run_keys.h"

#include "params/calculation_speed.h"
#include "interactive/drive_program.h"
#include "results/listing.h"
#include "uikit/help_handlers.h"

namespace edrive {

namespace {

void bindSpeedWindow(DriveProgram& program) {
  program.platform.keys.bindKey(6, [&program] { editCalculationSpeed(program); });
}

}  // namespace

void armRunKeys(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  keys.bindKey(5, [&program] {
    program.core.simulation.finishRequested = true;
    program.platform.keys.disableKey(5);  // further presses do nothing until the next run entry
  });
  bindSpeedWindow(program);
  keys.bindKey(8, [&program] {
    program.core.simulation.viewMode = program.core.simulation.viewMode == ViewMode::Graph ? ViewMode::Numeric : ViewMode::Graph;
    program.ui.redrawPending = true;
  });
  for (int n : runKeys) keys.enableKey(n);
}

void armResultViewKeys(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  keys.bindKey(1, [&program] { showAfterRunHelp(program.ui, program.profile.uiProfile()); });
  keys.bindKey(5, [&program] {
    program.core.simulation.continueRequested = true;
    program.core.simulation.leaveResultView = true;
  });
  bindSpeedWindow(program);
  keys.bindKey(7, [&program] {
    program.core.simulation.blackAndWhite = !program.core.simulation.blackAndWhite;
    program.ui.redrawPending = true;
  });
  keys.bindKey(8, [&program] { showListing(program); });
  keys.bindKey(9, [&program] {
    program.core.simulation.leaveResultView = true;
    program.platform.keys.disableKey(9);
  });
  for (int n : resultViewKeys) keys.enableKey(n);
}

}  // namespace edrive
