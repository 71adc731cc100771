/*
 * Ties one program's state to its platform and profile; the constructor body then fills the
 * parameter members, which by that point are already constructed.
 */
#include "shell/drive_program.h"

#include "params/parameter_set.h"
#include "shell/data_directory.h"

namespace edrive {

DriveProgram::DriveProgram(Platform& platform_, const ProgramProfile& profile_, ProgramHooks hooks_)
    : platform(platform_),
      profile(profile_),
      hooks(std::move(hooks_)),
      ui{platform_},
      dataDirectory(dataDirectoryFor(platform_.text.commandTail())),
      simulation(profile_.sampleColumns) {
  initialiseDriveParameters(parameters, model, run, profile);
  staticTorqueLine = profile.activeTorqueLine;
}

}  // namespace edrive
