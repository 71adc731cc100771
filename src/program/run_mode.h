#pragma once

// The run settings of a program's RunModeTable read from and written into the
// core, as the mode screens and the initial-conditions screen would set them.

#include "program/mode_fields.h"

namespace edrive {

struct DriveCore;

// Stores `value` (a choice's number, or a physical value) where the screens keep it.
// An initial state component is written into the state in p.u. of its scale entry
// and kept by the next preparation, as after the initial-conditions screen.
void setModeValue(DriveCore& core, const ModeField& field, double value);

// The mode inputs of the model from the operating mode, the braking kind and the
// excitation current, as the mode screens leave them when they are gone through.
void applyRunMode(DriveCore& core);

// The value of a setting for the result files: a choice's number, the excitation
// current, or the physical value of a state component at the start of the time axis.
double modeValueOfRun(const DriveCore& core, const ModeField& field);
// The same before a run: the initial state as it stands in the state vector.
double modeValueNow(const DriveCore& core, const ModeField& field);

}  // namespace edrive
