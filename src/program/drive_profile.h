#pragma once

// What a drive program's model side is, as constant data: its entries, the example
// set, the working bases a preparation takes, the sample table's width and the
// maker of its DriveModel. One a program (series/model/series_drive_profile.h,
// separate/model/separate_drive_profile.h); the screens add theirs around it.

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "program/entry_fields.h"
#include "program/mode_fields.h"
#include "text/cp866.h"

namespace edrive {

// One value of the built-in example set.
struct ExampleValue {
  int entry;
  double value;
};

struct DriveProfile {
  std::string_view name;        // "TULEM-98"
  int entryCount;               // numbered entries: lines of the parameter file
  // The menu's texts of entries 1..n (the rest are described by their field's text);
  // the static-torque line here is the active one.
  std::span<const TextView> entryLines;

  int staticTorqueEntry;        // its line changes with the load kind
  int loadKindEntry;            // 1 active, 2 reactive
  int switchingControlEntry;    // 1 by speed, 2 by time
  // What the models make of any other number in these two entries.
  LoadKind otherLoadKind;
  SwitchingControl otherSwitchingControl;
  TextView activeTorqueLine;
  TextView reactiveTorqueLine;

  std::span<const ExampleValue> exampleSet;  // what F4 writes; other entries keep their values
  std::array<long, 3> stepDelays;            // empty-loop passes for speed levels 1..3

  int sampleColumns;            // columns of the stored sample table
  // Every numbered entry 1..entryCount by its field name, in entry order.
  std::span<const EntryField> entryFields;
  // The settings beside the entries (mode, braking kind, initial state) by name.
  RunModeTable runModes;

  // The per-unit state display factors of the initial conditions: state component k
  // (1..5) is scaled by the entry stateScaleEntries[k - 1], or by 1 where that is 0.
  bool keepsStateScale;
  std::array<int, 5> stateScaleEntries;
  bool loadResetsStage;         // loading a file also puts the model on stage 1

  // The working bases every preparation takes from the entries before its checks.
  int ratedCurrentEntry, ratedTorqueEntry, speedBaseEntry;
  int elasticTimeConstantEntry, memberTimeConstantEntry, integrationStepEntry, transientTimeEntry;
  bool restStartsOnStageOne;    // a preparation puts a drive at rest (W1 = 0) on stage 1

  // The drive model, bound to the program's parameters, mode inputs and state.
  std::unique_ptr<DriveModel> (*makeModel)(DriveParameters&, ModelInputs&, SimulationState&);
};

}  // namespace edrive
