#pragma once

// Reading the headless screen back in the results tests.

#include <string>

#include "support/headless_rig.h"

namespace edrive::testing {

// n cells of a row from a column on, as UTF-8.
inline std::string cellsAt(const HeadlessRig& rig, int row, int column, int n) {
  std::string s;
  for (int c = column; c < column + n; ++c) s += cellToUtf8(rig.screen.cell(row, c).character);
  return s;
}

// A row with its trailing blanks removed.
inline std::string trimmedRow(const HeadlessRig& rig, int row) {
  std::string s = rig.row(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The graphics screen, cleared, with the white text colour the run screens use.
inline void graphicsScreen(HeadlessRig& rig) {
  rig.platform.text.setMode(ScreenMode::Graphics);
  rig.platform.text.setColour(15);
}

}  // namespace edrive::testing
