#pragma once

// kasin-98's settings beside its entries: those of the mode windows, and the state a
// run starts from (components I, W1, M12, W2, L, F), which its screens leave at rest.

#include <array>
#include <string_view>

#include "program/mode_fields.h"
#include "separate/model/separate_entries.h"

namespace edrive {

inline constexpr std::array<std::string_view, 2> separateBrakingKindWords = {"dynamic", "counterCurrent"};

inline constexpr std::array<ModeField, 8> separateModeFields = {{
    {ModeSetting::operatingMode, "mode", "", "start or braking", operatingModeWords},
    {ModeSetting::brakingKind, "brakingKind", "", "braking: dynamic, counter-current", separateBrakingKindWords},
    {ModeSetting::initialState, "initialCurrent", "A", "initial armature current", {}, 1, separateEntry::ratedCurrent},
    {ModeSetting::initialState, "initialMotorSpeed", "rad/s", "initial motor speed", {}, 2, separateEntry::noLoadSpeed},
    {ModeSetting::initialState, "initialElasticTorque", "N·m", "initial torque in the elastic element", {}, 3,
     separateEntry::ratedTorque},
    {ModeSetting::initialState, "initialMemberSpeed", "rad/s", "initial working-member speed", {}, 4, separateEntry::noLoadSpeed},
    {ModeSetting::initialState, "initialPath", "m", "initial path of the working member", {}, 5, 0},
    {ModeSetting::initialState, "initialFlux", "p.u.", "initial flux", {}, 6, 0},
}};

// Dynamic: U = 0; counter-current: U = -1.
inline constexpr std::array<BrakingKindInputs, 2> separateBrakingKinds = {{{0.0, false}, {-1.0, false}}};

inline constexpr RunModeTable separateRunModes = {separateModeFields, separateBrakingKinds, 6};

}  // namespace edrive
