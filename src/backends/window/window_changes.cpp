#include "backends/window/window_changes.h"

#include <algorithm>
#include <cstring>

namespace edrive {

namespace {

bool tileChanged(const std::uint8_t* before, const std::uint8_t* now, int width, int x, int y, int tileWidth,
                 int tileHeight) {
  const auto length = static_cast<std::size_t>(tileWidth);
  for (int row = y; row < y + tileHeight; ++row) {
    const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    if (std::memcmp(before + at, now + at, length) != 0) return true;
  }
  return false;
}

}  // namespace

void findChangedAreas(const std::uint8_t* before, const std::uint8_t* now, int width, int height,
                      std::vector<PixelRect>& areas) {
  areas.clear();
  // The areas that reach down to the tile row at hand, left to right: a run of the
  // same columns extends one of them instead of starting an area of its own.
  std::vector<std::size_t> open;
  std::vector<std::size_t> reaching;
  for (int y = 0; y < height; y += changeTileSize) {
    const int tileHeight = std::min(changeTileSize, height - y);
    reaching.clear();
    std::size_t candidate = 0;  // runs and open areas are both ordered by column
    auto addRun = [&](int begin, int end) {
      while (candidate < open.size() && areas[open[candidate]].x < begin) ++candidate;
      if (candidate < open.size() && areas[open[candidate]].x == begin &&
          areas[open[candidate]].width == end - begin) {
        areas[open[candidate]].height += tileHeight;
        reaching.push_back(open[candidate]);
        return;
      }
      reaching.push_back(areas.size());
      areas.push_back({begin, y, end - begin, tileHeight});
    };
    int runStart = -1;
    for (int x = 0; x < width; x += changeTileSize) {
      const int tileWidth = std::min(changeTileSize, width - x);
      if (tileChanged(before, now, width, x, y, tileWidth, tileHeight)) {
        if (runStart < 0) runStart = x;
      } else if (runStart >= 0) {
        addRun(runStart, x);
        runStart = -1;
      }
    }
    if (runStart >= 0) addRun(runStart, width);
    open.swap(reaching);
  }
}

}  // namespace edrive
