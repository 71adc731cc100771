#pragma once

// The part of a run preparation that opens no window, and the reset of a
// calculation started anew.

#include "program/drive_core.h"
#include "program/drive_model.h"

namespace edrive {

// The working bases from the profile's entries, the model's checks and per-unit
// conversion, then the stage of a drive at rest, N of a new axis and the zero-speed
// stop armed. A refusal comes back, with nothing after the model's checks done.
// Throws RuntimeError (6, 11) from the conversions.
Preparation prepareCalculation(DriveCore& core);

// "Расчет начать сначала": the samples, t, N and the summed figures cleared, and
// the model's own restart.
void restartCalculation(DriveCore& core);

}  // namespace edrive
