#pragma once

// The operations on the parameter set that every screen shares: the start-up
// values, the example set, the start mode and the fields that follow the entries.

#include <optional>

#include "program/drive_parameters.h"
#include "program/drive_profile.h"
#include "text/cp866.h"

namespace edrive {

// Start-up values: all entries 0 but the load kind and the switching control (1),
// start mode, run settings at rest.
void initialiseDriveParameters(DriveParameters& parameters, ModelInputs& model, RunSettings& run,
                               const DriveProfile& profile);

// Start, no braking, U = +1, flux from the armature current.
void selectStartMode(DriveParameters& parameters, ModelInputs& model);

// The initial-conditions display factors from the profile's entries (tulem-98).
void updateStateScale(DriveParameters& parameters, const DriveProfile& profile);

// The text of the static-torque menu line for `loadKind`: active for 1, reactive for
// 2; any other value keeps `present`.
TextView staticTorqueLineText(const DriveProfile& profile, double loadKind, TextView present);

// The load kind a load-kind entry names: exactly 1 active, exactly 2 reactive,
// any other value none.
std::optional<LoadKind> namedLoadKind(double entry);

// The load kind a model runs with: the one the entry names, else the profile's
// otherLoadKind.
LoadKind loadKindOf(const DriveProfile& profile, double entry);

// Empty-loop passes per integration step for speed level 1..3 (others: level 1).
long stepDelayFor(const DriveProfile& profile, int speedLevel);

// The example set of F4 written into the entries (the others keep their values),
// then the static-torque line and the display factors follow, and the drive is
// put into start mode on stage 1.
void loadExampleSet(DriveParameters& parameters, ModelInputs& model, TextView& staticTorqueLine,
                    const DriveProfile& profile);

// After a parameter file replaced the entries: the static-torque line, the display
// factors and the switching control follow them, and the drive is put into start
// mode (kasin-98 also on stage 1).
void followLoadedEntries(DriveParameters& parameters, ModelInputs& model, TextView& staticTorqueLine,
                         const DriveProfile& profile);

// The switching control held in the entry as the screens take it: its whole part,
// or nothing when that does not fit a 16-bit integer.
std::optional<int> switchingControlOf(double entry);

// That whole number by name: 1 by speed, 2 by time, any other the profile's
// otherSwitchingControl.
SwitchingControl switchingControlNamed(const DriveProfile& profile, int whole);

// The switching-control list's items: 1 by speed, 2 by time.
SwitchingControl switchingControlOfItem(int item);

}  // namespace edrive
