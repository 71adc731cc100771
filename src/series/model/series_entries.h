#pragma once

// The numbered entries of tulem-98: line n of its parameter file and of its menu.

namespace edrive {

// Entry numbers of tulem-98 (series excitation).
namespace seriesEntry {
inline constexpr int ratedSpeed = 1;              // Wн, rad/s
inline constexpr int ratedCurrent = 2;            // Iн, A
inline constexpr int ratedTorque = 3;             // Mн, N*m
inline constexpr int ratedVoltage = 4;            // Uн, V
inline constexpr int fixedResistance = 5;         // Rя, ohm
inline constexpr int startResistance1 = 6;        // R1, ohm
inline constexpr int startResistance2 = 7;        // R2, ohm
inline constexpr int startResistance3 = 8;        // R3, ohm
inline constexpr int brakeResistance = 9;         // Rт, ohm
inline constexpr int staticTorque = 10;           // Mc, N*m
inline constexpr int noLoadTorque = 11;           // Mхх, N*m
inline constexpr int transmissionEfficiency = 12; // η, p.u.
inline constexpr int motorTimeConstant = 13;      // Tдв, s
inline constexpr int elasticTimeConstant = 14;    // Tc, s
inline constexpr int memberTimeConstant = 15;     // Tро, s
inline constexpr int armatureTimeConstant = 16;   // Tя, s
inline constexpr int pathConstant = 17;           // TL, s
inline constexpr int integrationStep = 18;        // h, s
inline constexpr int transientTime = 19;          // Tпп, s
inline constexpr int loadKind = 20;               // 1 active, 2 reactive
inline constexpr int switchSpeed1 = 21;           // w1..w3: 21, 22, 23, rad/s
inline constexpr int stageTime1 = 24;             // t1..t3: 24, 25, 26, s
inline constexpr int reservedEntry = 27;          // written by no screen
inline constexpr int firstKneeFlux = 28;          // Ф1, written by the run preparation
inline constexpr int kneeCount = 29;              // 0..20
inline constexpr int kneeCurrent1 = 30;           // knee k's current: entry 29 + k, p.u. of entry 2
inline constexpr int kneeSpeed1 = 50;             // knee k's speed: entry 49 + k, p.u. of entry 1
inline constexpr int switchingControl = 70;       // 1 by speed, 2 by time
inline constexpr int count = 70;
inline constexpr int menuLines = 19;              // entries 1..19 are menu lines
inline constexpr int maxKneePoints = 20;
constexpr int kneeCurrent(int k) { return kneeCurrent1 - 1 + k; }
constexpr int kneeSpeed(int k) { return kneeSpeed1 - 1 + k; }
constexpr int switchSpeed(int k) { return switchSpeed1 - 1 + k; }
constexpr int stageTime(int k) { return stageTime1 - 1 + k; }
}  // namespace seriesEntry

}  // namespace edrive
