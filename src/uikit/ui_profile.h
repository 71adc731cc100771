#pragma once

// What the interface kit shows differently in tulem-98 and kasin-98: constant
// tables that each program's profile points to (seriesUiProfile(),
// separateUiProfile() in each program folder).

#include <span>

#include "text/cp866.h"
#include "uikit/help_pager.h"

namespace edrive {

// A text of the 40-column title screen, written at column 5 of its row.
struct TitleLine {
  int row = 0;
  TextView text;
};

struct UiProfile {
  TextView stampName;                      // "TULEM-98": the result screens' stamp
  std::span<const TitleLine> titleLines;   // the title screen, top to bottom
  bool starBorder = false;                 // tulem-98: the running border of red stars
  std::span<const HelpPage> generalHelp;   // F1 in the menu: the pages in order
  std::span<const HelpPage> kneePointHelp; // F1 at the knee points: one page, or none
  HelpPage afterRunHelp;                   // F1 in the result view
  std::span<const int> numberFieldKeysOff; // switched off while a number is typed
};

}  // namespace edrive
