#pragma once

// What every screen of the interface kit reaches: the platform and the
// program-wide redrawPending flag. One lives in each program's state
// (DriveProgram::ui); a test makes its own: `UiContext ui{rig.platform};`.

#include "platform/platform.h"

namespace edrive {

struct UiContext {
  Platform& platform;
  // True when a handler has drawn over the screen that the interrupted code owns
  // (help page, exit question, view switch). The owner clears it and redraws
  // everything; a selection list returns 0 at once while it is raised.
  bool redrawPending = false;
};

}  // namespace edrive
