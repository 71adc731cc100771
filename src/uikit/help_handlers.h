#pragma once

// The F1 handlers: each shows its help pages, raises ui.redrawPending and leaves
// the redraw to the owner of the screen. Bind them as, e.g.,
//   keys.bindKey(functionKey::f1, [&] { showGeneralHelp(program.ui, uiProfile); });

#include "uikit/ui_context.h"
#include "uikit/ui_profile.h"

namespace edrive {

// Parameter menu: switches F1, F2, F3, F4, F6 off (the menu switches them on again
// when it redraws), then page after page; Esc after a page ends the help.
void showGeneralHelp(UiContext& ui, const UiProfile& profile);

// Knee-point entry (tulem-98): F1 off, the page, F1 on again.
void showKneePointHelp(UiContext& ui, const UiProfile& profile);

// Result view: switches F1, F5, F6, F7, F8, F9 off (the result view switches them
// on again when it redraws), then the page.
void showAfterRunHelp(UiContext& ui, const UiProfile& profile);

}  // namespace edrive
