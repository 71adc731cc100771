#pragma once

#include "interactive/program_profile.h"

namespace edrive {

// The example calculation as a user starts it from the parameter menu, with eight
// continued runs, on a program state and platform of its own: nothing of it is
// shown, kept or written. The browser build does it once while the program waits
// for the user, so that the browser has compiled the code of the menu, the run
// and the result view into its fast form before the user's first run. Returns
// the calculations that ran to their end.
int warmUpCalculation(const ProgramProfile& profile);

}  // namespace edrive
