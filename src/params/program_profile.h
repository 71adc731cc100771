#pragma once

// What differs between tulem-98 and kasin-98 as far as the shell, the parameter
// menu and the parameter file are concerned: tables of constant data, one profile
// a program (series/series_profile.h, separate/separate_profile.h).

#include <array>
#include <span>
#include <string_view>

#include "platform/cp866.h"
#include "uikit/ui_profile.h"

namespace edrive {

// One value of the built-in example set.
struct ExampleValue {
  int entry;
  double value;
};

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

  int stateSize;                // components of the model's state vector
  int sampleColumns;            // columns of the stored sample table

  bool keepsStateScale;         // the per-unit state display factors of the initial conditions
  bool loadResetsStage;         // loading a file also puts the model on stage 1
  // The interface kit's tables of the program: title, help pages, the keys a
  // number field switches off.
  const UiProfile& (*uiProfile)();

  int commandCount() const { return static_cast<int>(menuItems.size()) - firstCommandItem + 1; }
};

}  // namespace edrive
