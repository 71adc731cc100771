#pragma once

// The numbered entries of kasin-98: line n of its parameter file and of its menu.

namespace edrive {

// Entry numbers of kasin-98 (separate excitation).
namespace separateEntry {
inline constexpr int ratedVoltage = 1;            // Uн, V
inline constexpr int ratedCurrent = 2;            // Iн, A
inline constexpr int ratedTorque = 3;             // Mн, N*m
inline constexpr int noLoadSpeed = 4;             // W0, rad/s
inline constexpr int shortCircuitRatio = 5;       // Iкз/Iн
inline constexpr int armatureTimeConstant = 6;    // Tя, s
inline constexpr int motorTimeConstant = 7;       // Tдв, s
inline constexpr int elasticTimeConstant = 8;     // Tc, s
inline constexpr int memberTimeConstant = 9;      // Tро, s
inline constexpr int fieldTimeConstant = 10;      // Tв, s
inline constexpr int staticTorque = 11;           // Mc, N*m
inline constexpr int transmissionEfficiency = 12; // η, p.u.
inline constexpr int noLoadTorque = 13;           // Mхх, N*m
inline constexpr int weakenedFieldCurrent = 14;   // p.u.
inline constexpr int integrationStep = 15;        // h, s
inline constexpr int pathConstant = 16;           // TL, s
inline constexpr int transientTime = 17;          // Tпп, s
inline constexpr int startResistance1 = 18;       // R1..R3: 18, 19, 20, ohm
inline constexpr int naturalResistance = 21;      // Rд, ohm
inline constexpr int brakeResistance = 22;        // Rт, ohm
inline constexpr int switchSpeed1 = 23;           // W1..W3: 23, 24, 25, rad/s
inline constexpr int weakeningSpeed = 26;         // Wоп, rad/s
inline constexpr int stageTime1 = 27;             // t1..t3: 27, 28, 29, s
inline constexpr int weakeningTime = 30;          // tоп, s
inline constexpr int loadKind = 31;               // 1 active, 2 reactive
inline constexpr int switchingControl = 32;       // 1 by speed, 2 by time
inline constexpr int count = 32;
inline constexpr int menuLines = 17;              // entries 1..17 are menu lines
constexpr int startResistance(int k) { return startResistance1 - 1 + k; }
constexpr int switchSpeed(int k) { return switchSpeed1 - 1 + k; }
constexpr int stageTime(int k) { return stageTime1 - 1 + k; }
}  // namespace separateEntry

}  // namespace edrive
