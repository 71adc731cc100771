#pragma once

// The start-up screen of kasin-98 that shows the built-in universal magnetization
// curve and warns that the program calculates with it.

#include "separate/model/universal_curve.h"
#include "uikit/ui_context.h"

namespace edrive {

// Pixel position of a curve point: field current 100 pixels a unit to the right,
// flux 200 pixels a unit upwards, from the origin (110, 300); nearest pixel.
struct CurvePixel {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const CurvePixel&, const CurvePixel&) = default;
};
CurvePixel curvePixel(double fieldCurrent, double flux);

// Loads `curve` (the program's one instance, so that its remembered segment starts
// on 1), draws the curve screen on the graphics screen and waits for a key, which
// is taken and not interpreted. F10 stays live while it waits.
void showUniversalCurve(UiContext& ui, UniversalCurve& curve);

// The drawing alone: frame, ticks, axes, the points joined in colour 10 with their
// dotted guides, labels, the warning and the framed key prompt.
void drawUniversalCurveScreen(UiContext& ui, const UniversalCurve& curve);

struct DriveProgram;

// After the title: the screen over the program's own model's curve, one curve for
// the program, its remembered segment starting on 1.
void showProgramUniversalCurve(DriveProgram& program);

}  // namespace edrive
