// kasin-98.fmu carries the separately excited drive.

#include "fmu/unit_program.h"
#include "separate/model/separate_drive_profile.h"

namespace edrive::fmu {

const DriveProfile& unitDrive() { return separateDriveProfile(); }

}  // namespace edrive::fmu
