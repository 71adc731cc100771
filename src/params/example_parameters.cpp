/*
 * Puts the drive's built-in set in place while F2, F3 and F4 are held off, and requests the redraw
 * after that scope has ended.
 */
#include "params/example_parameters.h"

#include "keys/key_names.h"
#include "program/parameter_set.h"
#include "interactive/drive_program.h"

namespace edrive {

void loadExampleParameters(DriveProgram& program) {
  {
    KeysOffScope keysOff(program.platform.keys, {functionKey::f2, functionKey::f3, functionKey::f4});
    loadExampleSet(program.core.parameters, program.core.inputs, program.core.staticTorqueLine, program.core.drive);
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive
