#pragma once

// The numbered entries of kasin-98 by their field names, symbols, units and the
// ranges of the fields they are typed into: for --set, runs.csv and the legends.

#include <array>

#include "program/entry_fields.h"

namespace edrive {

inline constexpr std::array<EntryField, 32> separateEntryFields = {{
    {1, "ratedVoltage", "Uн", "V", "", -fiveByFiveField, fiveByFiveField, false, true},
    {2, "ratedCurrent", "Iн", "A", "", -fiveByFiveField, fiveByFiveField, false, true},
    {3, "ratedTorque", "Mн", "N·m", "", -fiveByFiveField, fiveByFiveField, false, true},
    {4, "noLoadSpeed", "W0", "rad/s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {5, "shortCircuitRatio", "Kкз", "", "", -fiveByFiveField, fiveByFiveField, false, true},
    {6, "armatureTimeConstant", "Tя", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {7, "motorTimeConstant", "Tдв", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {8, "elasticTimeConstant", "Tc", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {9, "memberTimeConstant", "Tро", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {10, "fieldTimeConstant", "Tв", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {11, "staticTorque", "Mc", "N·m", "", -fiveByFiveField, fiveByFiveField, false, true},
    {12, "transmissionEfficiency", "η", "p.u.", "", -fiveByFiveField, fiveByFiveField, false, true},
    {13, "noLoadTorque", "Mхх", "N·m", "", -fiveByFiveField, fiveByFiveField, false, true},
    {14, "weakenedFieldCurrent", "Iв", "p.u.", "", -fiveByFiveField, fiveByFiveField, false, true},
    {15, "integrationStep", "h", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {16, "pathConstant", "TL", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {17, "transientTime", "Tпп", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {18, "startResistance1", "R1", "Ω", "armature-circuit resistance on start stage 1", -twoByTwoField, twoByTwoField, false, true},
    {19, "startResistance2", "R2", "Ω", "armature-circuit resistance on start stage 2", -twoByTwoField, twoByTwoField, false, true},
    {20, "startResistance3", "R3", "Ω", "armature-circuit resistance on start stage 3", -twoByTwoField, twoByTwoField, false, true},
    {21, "naturalResistance", "Rд", "Ω", "armature-circuit resistance of the natural characteristic", -twoByTwoField, twoByTwoField, false, true},
    {22, "brakeResistance", "Rт", "Ω", "armature-circuit resistance in braking", -threeByThreeField, threeByThreeField, false, true},
    {23, "switchSpeed1", "W1", "rad/s", "stage switching speed W1", -fiveByFiveField, fiveByFiveField, false, true},
    {24, "switchSpeed2", "W2", "rad/s", "stage switching speed W2", -fiveByFiveField, fiveByFiveField, false, true},
    {25, "switchSpeed3", "W3", "rad/s", "stage switching speed W3", -fiveByFiveField, fiveByFiveField, false, true},
    {26, "weakeningSpeed", "Wоп", "rad/s", "speed of the change to field weakening", -fiveByFiveField, fiveByFiveField, false, true},
    {27, "stageTime1", "t1", "s", "stage duration t1", -fiveByFiveField, fiveByFiveField, false, true},
    {28, "stageTime2", "t2", "s", "stage duration t2", -fiveByFiveField, fiveByFiveField, false, true},
    {29, "stageTime3", "t3", "s", "stage duration t3", -fiveByFiveField, fiveByFiveField, false, true},
    {30, "weakeningTime", "tоп", "s", "time on the natural characteristic before field weakening", -fiveByFiveField, fiveByFiveField, false, true},
    {31, "loadKind", "", "", "load kind: 1 active, 2 reactive", 1, 2, true, true},
    {32, "switchingControl", "", "", "stage switching: 1 by speed, 2 by time", 1, 2, true, true},
}};

}  // namespace edrive
