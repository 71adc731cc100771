#include "params/example_parameters.h"

#include "params/parameter_set.h"
#include "shell/drive_program.h"

namespace edrive {

void loadExampleParameters(DriveProgram& program) {
  {
    KeysOffScope keysOff(program.platform.keys, {2, 3, 4});
    loadExampleSet(program.parameters, program.model, program.staticTorqueLine, program.profile);
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive
