#pragma once

// What the user tells a program about one drive, and how a run is carried out.
//
// The numbered entries are the heart of it: entry n is the n-th line of the
// parameter file and the n-th line of the parameter menu (as far as the menu
// goes); every other part of the programs names a value by its number, through
// the constants of `seriesEntry` and `separateEntry` below. Entries are stored
// exactly as typed, in the physical units shown on the menu; choices (load kind,
// switching control, knee count) are whole numbers held as doubles.

#include <array>

namespace edrive {

// The largest entry count of the two programs: tulem-98 has 70, kasin-98 32.
inline constexpr int maxEntryCount = 70;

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

// The parameter set of one drive.
struct DriveParameters {
  // entry[n] is entry n, numbered from 1 as on the menu and in the file; entry[0]
  // is not used. Only entries 1..entryCount belong to the program.
  std::array<double, maxEntryCount + 1> entry{};
  int entryCount = 0;

  // Mode settings of the mode screens; not saved in the parameter file.
  int operatingMode = 1;      // 1 start, 2 braking
  int brakingKind = 1;        // tulem-98: 1 counter-current, 2 dynamic self-excited,
                              // 3 dynamic independent; kasin-98: 1 dynamic, 2 counter-current
  int switchingControl = 1;   // 1 by speed, 2 by time: the whole part of the last entry
  double excitationCurrent = 0.0;  // A, tulem-98: field current of dynamic braking with
                                   // independent excitation, as typed

  // tulem-98: per-unit state component k times stateScale[k] is its physical value
  // (1 current = entry 2, 2 motor speed = entry 1, 3 path = 1, 4 elastic torque =
  // entry 3, 5 working-member speed = entry 1). stateScale[0] is not used.
  std::array<double, 6> stateScale{};
  // tulem-98: the initial-conditions screen wrote the state; the run preparation
  // keeps it on a restart and clears the flag.
  bool initialStateEntered = false;
};

// The inputs of the drive model that the mode screens write.
struct ModelInputs {
  double supplyVoltage = 1.0;  // U, per unit: +1 start, -1 counter-current, 0 dynamic
  int brakingMode = 0;         // 0 start, 1 braking
  int stage = 1;               // the start or braking stage the model runs on
  int fluxMode = 1;            // tulem-98: 1 flux from the armature current, 2 from the
                               // excitation current
  double excitationPerUnit = 0.0;  // tulem-98: excitationCurrent / entry 2, used with fluxMode 2
};

// How a run is carried out and shown; never saved.
struct RunSettings {
  int speedLevel = 1;       // 1 high, 2 medium, 3 low
  long stepDelay = 0;       // empty-loop passes per integration step for speedLevel
  double stopPath = 0.0;    // the run stops when the path reaches it while armed
  bool stopPathArmed = false;
  double stopTime = 0.0;    // the run stops when the model time reaches it while armed, s
  bool stopTimeArmed = false;
  int listingStep = 0;      // sample stride of the listing; 0 is taken as 1
  int listingDevice = 2;    // 1 printer, 2 screen: chosen each time a listing is asked for
};

}  // namespace edrive
