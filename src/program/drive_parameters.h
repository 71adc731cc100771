#pragma once

// What the user tells a program about one drive, and how a run is carried out.
//
// The numbered entries are the heart of it: entry n is the n-th line of the
// parameter file and the n-th line of the parameter menu (as far as the menu
// goes); every other part of the programs names a value by its number, through
// the constants of each program's entry table (series/model/series_entries.h,
// separate/model/separate_entries.h). Entries are stored
// exactly as typed, in the physical units shown on the menu; choices (load kind,
// switching control, knee count) are whole numbers held as doubles.

#include <array>

namespace edrive {

// The largest entry count of the two programs: tulem-98 has 70, kasin-98 32.
inline constexpr int maxEntryCount = 70;

// How a start passes from one stage to the next: when the motor reaches the
// stage's speed, when the stage's time has passed, or at the stage's first call
// (what kasin-98 makes of a switching-control number other than 1 and 2).
enum class SwitchingControl { BySpeed, ByTime, AtOnce };

// Whether the static torque keeps its sign (active) or always opposes the motion
// of the working member (reactive).
enum class LoadKind { Active, Reactive };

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
  // The whole part of the last entry, decoded by the program's meaning of it.
  SwitchingControl switchingControl = SwitchingControl::BySpeed;
  // The same whole part as it stands: the switching-control window opens with its
  // mark on this item (a number past the list's two marks the last, one below 1 the
  // first), so a hand-made 3 opens on "by time" although it runs otherwise.
  int switchingControlNumber = 1;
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

// Whether the model runs a start (motoring) or a braking.
enum class BrakingMode { Start, Braking };

// tulem-98: what the flux follows: the armature current, or in dynamic braking with
// independent excitation the excitation current.
enum class FluxMode { ArmatureCurrent, ExcitationCurrent };

// The inputs of the drive model that the mode screens write.
struct ModelInputs {
  double supplyVoltage = 1.0;  // U, per unit: +1 start, -1 counter-current, 0 dynamic
  BrakingMode brakingMode = BrakingMode::Start;
  int stage = 1;               // the start or braking stage the model runs on
  FluxMode fluxMode = FluxMode::ArmatureCurrent;  // tulem-98
  double excitationPerUnit = 0.0;  // tulem-98: excitationCurrent / entry 2, used with the excitation current's flux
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
