/*
 * Builds each row of a box as one string of CP866 cells and writes the rows from top to bottom;
 * the UiContext overload only forwards to the TextScreen one.
 */
#include "uikit/framed_window.h"

namespace edrive {

namespace {

constexpr unsigned char topLeft = "╔"_cp[0];
constexpr unsigned char topRight = "╗"_cp[0];
constexpr unsigned char bottomLeft = "╚"_cp[0];
constexpr unsigned char bottomRight = "╝"_cp[0];
constexpr unsigned char horizontal = "═"_cp[0];
constexpr unsigned char vertical = "║"_cp[0];

Text frameLine(unsigned char first, unsigned char fill, unsigned char last, int inner) {
  Text line;
  line.push_back(first);
  for (int i = 0; i < inner; ++i) line.push_back(fill);
  line.push_back(last);
  return line;
}

}  // namespace

void framedWindow(TextScreen& text, int left, int top, int right, int bottom, int colour) {
  // The two border cells come on top of inner: left 4 and right 76 give 72 fill cells, 74 in all,
  // ending in column 77.
  const int inner = right - left;
  text.setColour(colour);
  text.moveTo(top, left);
  text.writeLine(frameLine(topLeft, horizontal, topRight, inner));
  const Text middle = frameLine(vertical, ' ', vertical, inner);
  // With bottom at top + 1 this loop runs no time and the two edges touch.
  for (int r = top + 1; r <= bottom - 1; ++r) {
    text.moveTo(r, left);
    text.writeLine(middle);
  }
  // No line end after the bottom line: a frame on the last row must not scroll.
  text.moveTo(bottom, left);
  text.write(frameLine(bottomLeft, horizontal, bottomRight, inner));
  text.setColour(colour::white);
}

void framedWindow(UiContext& ui, int left, int top, int right, int bottom, int colour) {
  framedWindow(ui.platform.text, left, top, right, bottom, colour);
}

}  // namespace edrive
