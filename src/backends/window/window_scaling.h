#pragma once

#include <string>

// Where the screen's picture goes in a window: whole-number scales with black
// borders, so that every pixel of the screen is a square of the same size.

namespace edrive {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The largest whole scale at which an image fits into an area; at least 1.
int fittingScale(int imageWidth, int imageHeight, int areaWidth, int areaHeight);

// The picture of an image in an output of the given size (both in device pixels):
// centred at the largest whole scale that fits. An output smaller than the image
// gets the image shrunk to fit, its aspect kept.
PixelRect placeImage(int imageWidth, int imageHeight, int outputWidth, int outputHeight);

// The scale a new window is made at: the largest at which the largest screen
// (640×480) fits the usable desktop with room for a title bar, or the one asked for
// when that is smaller. A desktop of unknown size (0×0) takes the one asked for.
int windowScale(int requested, int usableWidth, int usableHeight);

// The stderr line for a --scale that had to be reduced to fit; empty when it was not.
std::string scaleWarning(int requested, int used);

}  // namespace edrive
