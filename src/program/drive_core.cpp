/*
 * Binds the model to the core's parameters, inputs and simulation first, then writes the start-up
 * values into the parameters and inputs.
 */
#include "program/drive_core.h"

#include "program/parameter_set.h"

namespace edrive {

DriveCore::DriveCore(const DriveProfile& profile)
    : drive(profile), simulation(profile.sampleColumns), model(profile.makeModel(parameters, inputs, simulation)) {
  initialiseDriveParameters(parameters, inputs, run, drive);
  staticTorqueLine = drive.activeTorqueLine;
}

}  // namespace edrive
