#pragma once

// tulem-98's settings beside its entries: those of the operating-mode windows and
// the initial conditions (state components I, W1, L, M12, W2).

#include <array>
#include <string_view>

#include "program/mode_fields.h"
#include "series/model/series_entries.h"

namespace edrive {

inline constexpr std::array<std::string_view, 3> seriesBrakingKindWords = {
    "counterCurrent", "dynamicSelfExcited", "dynamicIndependent"};

inline constexpr std::array<ModeField, 8> seriesModeFields = {{
    {ModeSetting::operatingMode, "mode", "", "start or braking", operatingModeWords},
    {ModeSetting::brakingKind, "brakingKind", "",
     "braking: counter-current, dynamic self-excited, dynamic with independent excitation", seriesBrakingKindWords},
    {ModeSetting::excitationCurrent, "excitationCurrent", "A", "field current of dynamic braking with independent excitation", {}},
    {ModeSetting::initialState, "initialCurrent", "A", "initial armature current", {}, 1, seriesEntry::ratedCurrent},
    {ModeSetting::initialState, "initialMotorSpeed", "rad/s", "initial motor speed", {}, 2, seriesEntry::ratedSpeed},
    {ModeSetting::initialState, "initialPath", "m", "initial path of the working member", {}, 3, 0},
    {ModeSetting::initialState, "initialElasticTorque", "N·m", "initial torque in the elastic element", {}, 4, seriesEntry::ratedTorque},
    {ModeSetting::initialState, "initialMemberSpeed", "rad/s", "initial working-member speed", {}, 5, seriesEntry::ratedSpeed},
}};

// Counter-current: U = -1; both dynamic kinds: U = 0, the third with its own field.
inline constexpr std::array<BrakingKindInputs, 3> seriesBrakingKinds = {{{-1.0, false}, {0.0, false}, {0.0, true}}};

inline constexpr RunModeTable seriesRunModes = {seriesModeFields, seriesBrakingKinds, 5};

}  // namespace edrive
