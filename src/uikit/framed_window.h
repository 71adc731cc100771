#pragma once

// The double-line box every window of the programs is drawn with.

#include "screen/text_screen.h"
#include "uikit/ui_context.h"

namespace edrive {

// Draws ╔═╗/║ ║/╚═╝ in `colour` over columns left … right + 1 of rows top … bottom,
// blanking the inside. No title, no shadow, nothing remembered. On return the
// colour is 15 and the cursor stands after the bottom-right corner (no line end,
// so a frame on the last row never scrolls).
void framedWindow(TextScreen& text, int left, int top, int right, int bottom, int colour);
void framedWindow(UiContext& ui, int left, int top, int right, int bottom, int colour);

}  // namespace edrive
