/*
 * Draws points, lines and boxes by rounding fractional coordinates to pixels and setting each one
 * through ScreenBuffer::setPixel, which ignores those outside the screen. The forms without a
 * colour use the text screen's current colour as it is at the call.
 */
#include "screen/graph_screen.h"

#include <cmath>
#include <cstdlib>

namespace edrive {

// NaN fails the first comparison as well and becomes -1000000, so the cast never meets it.
int GraphScreen::toPixel(double v) {
  // Far-off coordinates are clipped anyway; keep them inside int.
  if (!(v > -1e6)) return -1000000;
  if (v > 1e6) return 1000000;
  return static_cast<int>(std::nearbyint(v));
}

void GraphScreen::drawPoint(double x, double y) { drawPoint(x, y, currentColour_); }

void GraphScreen::drawPoint(double x, double y, int colour) {
  screen_.setPixel(toPixel(x), toPixel(y), static_cast<std::uint8_t>(colour & 15));
}

void GraphScreen::drawLine(double x1, double y1, double x2, double y2) {
  drawLine(x1, y1, x2, y2, currentColour_);
}

void GraphScreen::drawLine(double x1, double y1, double x2, double y2, int colour) {
  int xa = toPixel(x1), ya = toPixel(y1), xb = toPixel(x2), yb = toPixel(y2);
  // Clip to a band around the screen first so that a far-off end costs nothing.
  const auto& g = screen_.geometry();
  // One bit per edge: 1 left, 2 right, 4 above, 8 below. A bit common to both ends means the line
  // lies wholly beyond that edge.
  auto outside = [&](int x, int y) { return (x < 0 ? 1 : x >= g.width ? 2 : 0) | (y < 0 ? 4 : y >= g.height ? 8 : 0); };
  if (outside(xa, ya) & outside(xb, yb)) return;
  const auto c = static_cast<std::uint8_t>(colour & 15);
  int dx = std::abs(xb - xa), sx = xa < xb ? 1 : -1;
  int dy = -std::abs(yb - ya), sy = ya < yb ? 1 : -1;
  long err = static_cast<long>(dx) + dy;
  // Clamped ends are at most 2000000 pixels apart on an axis, so the line finishes before the
  // guard runs out.
  for (long guard = 0; guard < 4000000; ++guard) {
    screen_.setPixel(xa, ya, c);
    if (xa == xb && ya == yb) break;
    long e2 = 2 * err;
    // Both tests use the same e2, so a step can be diagonal: (0,0) to (3,1) sets (0,0), (1,0),
    // (2,1), (3,1).
    if (e2 >= dy) { err += dy; xa += sx; }
    if (e2 <= dx) { err += dx; ya += sy; }
  }
}

void GraphScreen::drawBox(double x1, double y1, double x2, double y2, int colour) {
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
}

}  // namespace edrive
