#pragma once

// The curves over the graph frame: single points after every step of a run, and
// connected lines from the stored samples whenever the screen is rebuilt.

#include "program/simulation_state.h"
#include "interactive/run_view_state.h"
#include "platform/platform.h"

namespace edrive {

// The colours of the current, torque and speed curves, and white for printing.
namespace curveColour {
inline constexpr int current = colour::lightGreen;
inline constexpr int torque = colour::lightCyan;
inline constexpr int speed = colour::lightRed;
inline constexpr int blackAndWhite = colour::white;
}  // namespace curveColour

// One pixel each for the current, the torque and the speed of the step just made,
// at x = 80 + t·Kt, always in colour.
void plotLivePoints(Platform& platform, const GraphScales& scales, double Kt,
                    const ModelReadings& now);

// The stored columns 1..N (at most up to 530) as lines: torque, current, then speed;
// in colour or, in black and white, in white with white curve names.
void redrawStoredCurves(Platform& platform, const GraphScales& scales, const StoredSamples& samples,
                        int N);

}  // namespace edrive
