/*
 * Works out the window's scale and where an image goes in the output: a whole-number scale while
 * the image fits, a shrink that keeps its aspect when it does not, centred either way.
 */
#include "platform/window_scaling.h"

#include <algorithm>

namespace edrive {

namespace {

constexpr int largestWidth = 640;
constexpr int largestHeight = 480;
constexpr int titleBarRoom = 48;

}  // namespace

int fittingScale(int imageWidth, int imageHeight, int areaWidth, int areaHeight) {
  if (imageWidth <= 0 || imageHeight <= 0) return 1;
  // The tighter side decides: 640x480 in 1920x1080 gives min(3, 2) = 2. An area too small, or of
  // size 0, gives 1.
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
    // 640x480 into 320x400 gives height 480 * 320 / 640 = 240, and then y = 80. The product is
    // taken in long long so that it cannot overflow int.
    height = std::max(1, static_cast<int>(static_cast<long long>(imageHeight) * outputWidth / imageWidth));
  } else {
    height = outputHeight;
    width = std::max(1, static_cast<int>(static_cast<long long>(imageWidth) * outputHeight / imageHeight));
  }
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

int windowScale(int requested, int usableWidth, int usableHeight) {
  // An explicit scale is taken as it is, even if the window then exceeds the usable area.
  if (requested > 0) return requested;
  return fittingScale(largestWidth, largestHeight, usableWidth, usableHeight - titleBarRoom);
}

}  // namespace edrive
