/*
 * Loads the built-in example set with F2, F3 and F4 off during the load, then asks for a redraw.
 */
#include "params/example_parameters.h"

#include "program/parameter_set.h"
#include "program/drive_program.h"

namespace edrive {

void loadExampleParameters(DriveProgram& program) {
  {
    KeysOffScope keysOff(program.platform.keys, {2, 3, 4});
    loadExampleSet(program.parameters, program.inputs, program.staticTorqueLine, program.profile);
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive
