// tulem-98.fmu carries the series-excitation drive.

#include "fmu/unit_program.h"
#include "series/model/series_drive_profile.h"

namespace edrive::fmu {

const DriveProfile& unitDrive() { return seriesDriveProfile(); }

}  // namespace edrive::fmu
