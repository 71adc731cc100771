#pragma once

// What differs between tulem-98's and kasin-98's screens: tables of constant data,
// one profile a program (series/screens/series_profile.h,
// separate/screens/separate_profile.h), around the model side's DriveProfile.

#include <array>
#include <span>
#include <string_view>

#include "program/drive_profile.h"
#include "text/cp866.h"
#include "uikit/ui_profile.h"

namespace edrive {

struct DriveProgram;

// One of the program's own screens, opened from the menu or the shell.
using ProgramScreen = void (*)(DriveProgram&);

struct ProgramProfile {
  const DriveProfile& drive;    // entries, example set, bases, the model's maker

  TextView menuTitle;           // "[ Tulem'98 ]", on the menu frame
  TextView fileName;            // appended to the data directory: "tulem.dat"
  TextView fileNotFound;        // the error trap's message for 53
  TextView usageExample;        // the two lines left on the text screen at exit
  TextView usagePath;

  int menuLines;                // entries 1..menuLines are the menu's parameter lines
  // Every item of the menu list in order: the parameter lines, the empty item,
  // the commands. The static-torque line's text here is the active one.
  std::span<const TextView> menuItems;
  int firstCommandItem;         // the item after the empty one
  int menuFrameBottom;          // bottom row of the menu frame

  // The interface kit's tables of the program: title, help pages, the keys a
  // number field switches off.
  const UiProfile& (*uiProfile)();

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
