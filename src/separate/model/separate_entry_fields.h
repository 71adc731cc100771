/*
 * Supplies a compile-time table with one row per numbered entry, which the drive profile hands on
 * as its entryFields. Rows take their numbers from separateEntry and stand in ascending order, so
 * entry n is at index n - 1: startResistance(3) is 18 - 1 + 3 = 20 and sits at index 19. Units are
 * those of the typed values, mostly physical ones, whereas SeparateCoefficients holds most
 * quantities per unit. The table is inline constexpr, so every source file that includes it shares
 * one array.
 */
#pragma once

// The numbered entries of kasin-98 by their field names, symbols, units and the
// ranges of the fields they are typed into: for --set, runs.csv and the legends.

#include <array>

#include "program/entry_fields.h"
#include "separate/model/separate_entries.h"

namespace edrive {

// The size is fixed at 32, so an extra row does not compile until it is raised, together with
// separateEntry::count. Limits describe what the input field can hold, not what the model can use:
// zero and negative numbers pass for entries 1 to 30. Some of these are needed, as
// elasticTimeConstant 0 selects the rigid coupling and staticTorque keeps its sign, while a zero
// divisor is caught later by divideChecked. Only the two choice entries, 31 and 32, are confined
// to 1 and 2. The symbols W1 and W2 mean switching speeds here, but speeds of the two masses in
// the state vector.
inline constexpr std::array<EntryField, 32> separateEntryFields = {{
    {separateEntry::ratedVoltage, "ratedVoltage", "Uн", "V", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::ratedCurrent, "ratedCurrent", "Iн", "A", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::ratedTorque, "ratedTorque", "Mн", "N·m", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::noLoadSpeed, "noLoadSpeed", "W0", "rad/s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::shortCircuitRatio, "shortCircuitRatio", "Kкз", "", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::armatureTimeConstant, "armatureTimeConstant", "Tя", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::motorTimeConstant, "motorTimeConstant", "Tдв", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::elasticTimeConstant, "elasticTimeConstant", "Tc", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::memberTimeConstant, "memberTimeConstant", "Tро", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::fieldTimeConstant, "fieldTimeConstant", "Tв", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::staticTorque, "staticTorque", "Mc", "N·m", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::transmissionEfficiency, "transmissionEfficiency", "η", "p.u.", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::noLoadTorque, "noLoadTorque", "Mхх", "N·m", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::weakenedFieldCurrent, "weakenedFieldCurrent", "Iв", "p.u.", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::integrationStep, "integrationStep", "h", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::pathConstant, "pathConstant", "TL", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::transientTime, "transientTime", "Tпп", "s", "", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::startResistance1, "startResistance1", "R1", "Ω", "armature-circuit resistance on start stage 1", -twoByTwoField, twoByTwoField, false, true},
    {separateEntry::startResistance(2), "startResistance2", "R2", "Ω", "armature-circuit resistance on start stage 2", -twoByTwoField, twoByTwoField, false, true},
    {separateEntry::startResistance(3), "startResistance3", "R3", "Ω", "armature-circuit resistance on start stage 3", -twoByTwoField, twoByTwoField, false, true},
    {separateEntry::naturalResistance, "naturalResistance", "Rд", "Ω", "armature-circuit resistance of the natural characteristic", -twoByTwoField, twoByTwoField, false, true},
    {separateEntry::brakeResistance, "brakeResistance", "Rт", "Ω", "armature-circuit resistance in braking", -threeByThreeField, threeByThreeField, false, true},
    {separateEntry::switchSpeed1, "switchSpeed1", "W1", "rad/s", "stage switching speed W1", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::switchSpeed(2), "switchSpeed2", "W2", "rad/s", "stage switching speed W2", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::switchSpeed(3), "switchSpeed3", "W3", "rad/s", "stage switching speed W3", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::weakeningSpeed, "weakeningSpeed", "Wоп", "rad/s", "speed of the change to field weakening", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::stageTime1, "stageTime1", "t1", "s", "stage duration t1", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::stageTime(2), "stageTime2", "t2", "s", "stage duration t2", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::stageTime(3), "stageTime3", "t3", "s", "stage duration t3", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::weakeningTime, "weakeningTime", "tоп", "s", "time on the natural characteristic before field weakening", -fiveByFiveField, fiveByFiveField, false, true},
    {separateEntry::loadKind, "loadKind", "", "", "load kind: 1 active, 2 reactive", 1, 2, true, true},
    {separateEntry::switchingControl, "switchingControl", "", "", "stage switching: 1 by speed, 2 by time", 1, 2, true, true},
}};

}  // namespace edrive
