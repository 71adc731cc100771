#pragma once

#include "screen/screen_buffer.h"

namespace edrive {

// Pixel drawing in the Graphics mode; anything outside the screen is clipped.
class GraphScreen {
 public:
  GraphScreen(ScreenBuffer& screen, const int& currentColour)
      : screen_(screen), currentColour_(currentColour) {}

  // Coordinates given as fractions are rounded to the nearest pixel.
  static int toPixel(double v);

  void drawPoint(double x, double y);
  void drawPoint(double x, double y, int colour);
  void drawLine(double x1, double y1, double x2, double y2);
  void drawLine(double x1, double y1, double x2, double y2, int colour);
  void drawBox(double x1, double y1, double x2, double y2, int colour);

 private:
  ScreenBuffer& screen_;
  const int& currentColour_;  // the text screen's current colour
};

}  // namespace edrive
