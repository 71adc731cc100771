#pragma once

// What differs between tulem-98 and kasin-98: tables of constant data, one profile
// a program (series/series_profile.h, separate/separate_profile.h), with the
// program's own screens and its drive model among them.

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "platform/cp866.h"
#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "program/entry_fields.h"
#include "program/mode_fields.h"
#include "uikit/ui_profile.h"

namespace edrive {

// One value of the built-in example set.
struct ExampleValue {
  int entry;
  double value;
};

struct DriveProgram;

// One of the program's own screens, opened from the menu or the shell.
using ProgramScreen = void (*)(DriveProgram&);

struct ProgramProfile {
  std::string_view name;        // "TULEM-98"
  TextView menuTitle;           // "[ Tulem'98 ]", on the menu frame
  TextView fileName;            // appended to the data directory: "tulem.dat"
  TextView fileNotFound;        // the error trap's message for 53
  TextView usageExample;        // the two lines left on the text screen at exit
  TextView usagePath;

  int entryCount;               // numbered entries: lines of the parameter file
  int menuLines;                // entries 1..menuLines are the menu's parameter lines
  // Every item of the menu list in order: the parameter lines, the empty item,
  // the commands. The static-torque line's text here is the active one.
  std::span<const TextView> menuItems;
  int firstCommandItem;         // the item after the empty one
  int menuFrameBottom;          // bottom row of the menu frame

  int staticTorqueEntry;        // its menu line changes with the load kind
  int loadKindEntry;            // 1 active, 2 reactive
  int switchingControlEntry;    // 1 by speed, 2 by time
  TextView activeTorqueLine;
  TextView reactiveTorqueLine;

  std::span<const ExampleValue> exampleSet;  // what F4 writes; other entries keep their values
  std::array<long, 3> stepDelays;            // empty-loop passes for speed levels 1..3

  int sampleColumns;            // columns of the stored sample table
  // Every numbered entry 1..entryCount by its field name, in entry order.
  std::span<const EntryField> entryFields;
  // The state component (1-based) that is the flux in p.u., kept with each sample
  // for the result files; 0 when the flux is no state variable.
  int fluxStateComponent;
  // The settings beside the entries (mode, braking kind, initial state) by name.
  RunModeTable runModes;

  // The per-unit state display factors of the initial conditions: state component k
  // (1..5) is scaled by the entry stateScaleEntries[k - 1], or by 1 where that is 0.
  bool keepsStateScale;
  std::array<int, 5> stateScaleEntries;
  bool loadResetsStage;         // loading a file also puts the model on stage 1
  // The interface kit's tables of the program: title, help pages, the keys a
  // number field switches off.
  const UiProfile& (*uiProfile)();

  // The working bases every preparation takes from the entries before its checks.
  int ratedCurrentEntry, ratedTorqueEntry, speedBaseEntry;
  int elasticTimeConstantEntry, memberTimeConstantEntry, integrationStepEntry, transientTimeEntry;
  bool restStartsOnStageOne;    // a preparation puts a drive at rest (W1 = 0) on stage 1

  // The drive model, bound to the program's parameters, mode inputs and state.
  std::unique_ptr<DriveModel> (*makeModel)(DriveParameters&, ModelInputs&, SimulationState&);
  // The menu's command items in list order (tulem-98 items 21, 22, 23: natural
  // characteristic, operating mode, initial conditions; kasin-98 items 19, 20:
  // operating mode, switching control). A command returns to the menu's list loop;
  // raising ui.redrawPending asks for a full redraw of the menu. Null: nothing.
  std::array<ProgramScreen, 3> menuCommands;
  // The screen a refusal by Preparation::checkCatalogue sends the user to.
  ProgramScreen showKneeTable;
  // After the title screen, before the first menu (kasin-98: the universal curve).
  ProgramScreen afterTitle;

  int commandCount() const { return static_cast<int>(menuItems.size()) - firstCommandItem + 1; }
};

}  // namespace edrive
