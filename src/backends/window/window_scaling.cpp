/*
 * Chooses whole-number scales for new windows and places the picture inside an output of any size.
 * Both paths rest on fittingScale, which never goes below 1, so placeImage handles an output
 * smaller than the image by a separate, proportional shrink.
 */
#include "backends/window/window_scaling.h"

#include <algorithm>

namespace edrive {

namespace {

constexpr int largestWidth = 640;
constexpr int largestHeight = 480;
constexpr int titleBarRoom = 48;

}  // namespace

int fittingScale(int imageWidth, int imageHeight, int areaWidth, int areaHeight) {
  if (imageWidth <= 0 || imageHeight <= 0) return 1;
  // Integer division gives 0 for an area smaller than the image; the result 1 then does not mean
  // that it fits.
  return std::max(1, std::min(areaWidth / imageWidth, areaHeight / imageHeight));
}

PixelRect placeImage(int imageWidth, int imageHeight, int outputWidth, int outputHeight) {
  if (imageWidth <= 0 || imageHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
  int width = imageWidth;
  int height = imageHeight;
  if (imageWidth <= outputWidth && imageHeight <= outputHeight) {
    const int scale = fittingScale(imageWidth, imageHeight, outputWidth, outputHeight);
    width *= scale;
    height *= scale;
  } else if (static_cast<long long>(outputWidth) * imageHeight <=
             static_cast<long long>(outputHeight) * imageWidth) {
    // Narrower than the image's aspect: the width decides.
    width = outputWidth;
    // 640×480 in 320×400 becomes 320×240 with its top at 80; a very flat image keeps at least one
    // row.
    height = std::max(1, static_cast<int>(static_cast<long long>(imageHeight) * outputWidth / imageWidth));
  } else {
    height = outputHeight;
    width = std::max(1, static_cast<int>(static_cast<long long>(imageWidth) * outputHeight / imageHeight));
  }
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

int windowScale(int requested, int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return std::max(1, requested);
  // On a usable 1920×1080 desktop the height left is 1032, so the scale is min(3, 2) = 2.
  const int fits = fittingScale(largestWidth, largestHeight, usableWidth, usableHeight - titleBarRoom);
  return requested > 0 ? std::min(requested, fits) : fits;
}

std::string scaleWarning(int requested, int used) {
  // A request of 0 or less, which windowScale takes as no wish, gives no warning.
  if (requested <= used) return {};
  return "--scale " + std::to_string(requested) + " does not fit the display; using " + std::to_string(used);
}

}  // namespace edrive
