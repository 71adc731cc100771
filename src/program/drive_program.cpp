/*
 * Builds the program's state: members are initialised in declaration order, so the model is bound
 * to parameters, inputs and simulation that already exist, and the body then gives them start-up
 * values.
 */
#include "program/drive_program.h"

#include "program/parameter_set.h"
#include "program/data_directory.h"

namespace edrive {

DriveProgram::DriveProgram(Platform& platform_, const ProgramProfile& profile_)
    : platform(platform_),
      profile(profile_),
      ui{platform_},
      dataDirectory(dataDirectoryFor(platform_.text.commandTail())),
      simulation(profile_.sampleColumns),
      model(profile_.makeModel(parameters, inputs, simulation)) {
  initialiseDriveParameters(parameters, inputs, run, profile);
  staticTorqueLine = profile.activeTorqueLine;
}

}  // namespace edrive
