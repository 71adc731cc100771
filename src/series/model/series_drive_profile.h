#pragma once

#include "program/drive_profile.h"

namespace edrive {

// The series drive's model side: its entries, example set, bases and model.
const DriveProfile& seriesDriveProfile();

}  // namespace edrive
