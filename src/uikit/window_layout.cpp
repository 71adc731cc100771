/*
 * Turns window descriptions into screen writes: the frame goes first because it blanks the inside,
 * and the texts or the selection list are then written over it.
 */
#include "uikit/window_layout.h"

#include "uikit/framed_window.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {

void writeTexts(TextScreen& text, std::span<const WindowText> texts) {
  for (const WindowText& t : texts) {
    text.moveTo(t.row, t.column);
    text.write(t.text);
  }
}

}  // namespace

void drawWindow(UiContext& ui, const WindowLayout& w) {
  TextScreen& text = ui.platform.text;
  framedWindow(ui, w.frame.left, w.frame.top, w.frame.right, w.frame.bottom, w.frame.colour);
  if (!w.lines.empty()) {
    text.setColour(w.linesColour);
    writeTexts(text, w.lines);
  }
  // Captions come last, so they replace any line or frame cells they share.
  if (!w.captions.empty()) {
    text.setColour(w.frame.colour);
    writeTexts(text, w.captions);
  }
  text.setColour(colour::white);
}

int chooseInWindow(UiContext& ui, const ChoiceWindow& w, int initial) {
  framedWindow(ui, w.frame.left, w.frame.top, w.frame.right, w.frame.bottom, w.frame.colour);
  // framedWindow has left the colour white, and the list's first writing uses it.
  return selectionList(ui, initial, w.items, w.listRow, w.listColumn);
}

}  // namespace edrive
