#pragma once

// What the interface-kit screen tests share: a headless rig on the 640×480
// graphics screen with its UiContext, and readers for cells and golden files.

#include <string>
#include <string_view>

#include "support/headless_rig.h"
#include "uikit/ui_context.h"

namespace edrive::uitest {

struct UiScreen {
  explicit UiScreen(std::string_view script, PlatformSettings settings = {})
      : rig(script, std::move(settings)), ui{rig.platform} {
    rig.platform.text.setMode(ScreenMode::Graphics);
  }

  // `length` cells from (row, column), as UTF-8.
  std::string cells(int row, int column, int length) const {
    std::string s;
    for (int c = column; c < column + length; ++c) s += cellToUtf8(rig.screen.cell(row, c).character);
    return s;
  }
  int colour(int row, int column) const { return rig.screen.cell(row, column).colour; }
  int pixel(int x, int y) const { return rig.screen.pixel(x, y); }

  HeadlessRig rig;
  UiContext ui;
};

inline std::string repeat(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

}  // namespace edrive::uitest
