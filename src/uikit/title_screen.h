#pragma once

// The 40-column title screen shown once at start-up.

#include "uikit/ui_context.h"
#include "uikit/ui_profile.h"

namespace edrive {

// F10 off; the title texts on the 40-column screen; tulem-98 runs its border of
// red stars until a key comes, kasin-98 just waits for one (the key is taken).
// Ends in the 80-column text mode, colour 7, F10 on again.
void showTitleScreen(UiContext& ui, const UiProfile& profile);

}  // namespace edrive
