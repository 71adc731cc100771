#pragma once

#include "program/drive_profile.h"

namespace edrive {

// The separate drive's model side: its entries, example set, bases and model.
const DriveProfile& separateDriveProfile();

}  // namespace edrive
