#pragma once

// The framed windows of the screens as data: the frame, the lines inside it and
// the captions in the frame's colour (a title on the frame, the key hint), and a
// choice window, which is a frame around a selection list.

#include <span>

#include "screen/palette.h"
#include "text/cp866.h"
#include "uikit/ui_context.h"

namespace edrive {

struct WindowText {
  int row = 0, column = 0;
  TextView text;
};

struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
  int colour = colour::lightGrey;
};

struct WindowLayout {
  WindowFrame frame;
  std::span<const WindowText> lines;     // in linesColour
  std::span<const WindowText> captions;  // in the frame's colour
  int linesColour = colour::white;
};

// Draws the frame (blanking the inside), the lines and the captions; the colour is
// white again on return.
void drawWindow(UiContext& ui, const WindowLayout& window);

struct ChoiceWindow {
  WindowFrame frame;
  std::span<const TextView> items;
  int listRow = 0, listColumn = 0;  // the first item
};

// Draws the frame and lets the user choose from its list, the mark starting at
// `initial`: the selection list's answer (0 for Esc).
int chooseInWindow(UiContext& ui, const ChoiceWindow& window, int initial);

}  // namespace edrive
