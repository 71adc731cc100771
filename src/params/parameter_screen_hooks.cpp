/*
 * Fills the slots of a ProgramHooks through which the shell reaches the parameter screens; the
 * series program gets F6 through the shared function.
 */
#include "params/parameter_screen_hooks.h"

#include "params/calculation_speed.h"
#include "params/initial_conditions.h"
#include "params/knee_points.h"
#include "params/mode_screens.h"
#include "shell/drive_program.h"

namespace edrive {

void attachCalculationSpeed(ProgramHooks& hooks) { hooks.editCalculationSpeed = editCalculationSpeed; }

void attachSeriesParameterScreens(ProgramHooks& hooks) {
  // The order is the menu order: items 21, 22 and 23.
  hooks.menuCommands = {editKneePoints, editOperatingMode, editInitialConditions};
  hooks.showKneeTable = showKneeTable;
  attachCalculationSpeed(hooks);
}

}  // namespace edrive
