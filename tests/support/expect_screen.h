#pragma once

// A whole screen against its recording in tests/data: the rig's text dump beside
// the stored one, row by row, so that a failure names the rows that differ instead
// of printing two screens of 2000 characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_rig.h"

namespace edrive::testing {

inline std::vector<std::string> screenRows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// Nothing when `dump` is the recording `name` (a path under tests/data); else the
// differing rows, numbered from 1 as on the screen.
inline std::string screenDifferences(const std::string& dump, const std::string& name) {
  std::ifstream in(std::string(EDRIVE_TEST_DATA) + "/" + name, std::ios::binary);
  if (!in) return "no recording " + name;
  std::ostringstream stored;
  stored << in.rdbuf();
  if (stored.str() == dump) return {};
  const std::vector<std::string> want = screenRows(stored.str()), got = screenRows(dump);
  std::string diff = name + " differs:\n";
  for (std::size_t r = 0; r < std::max(want.size(), got.size()); ++r) {
    const std::string* w = r < want.size() ? &want[r] : nullptr;
    const std::string* g = r < got.size() ? &got[r] : nullptr;
    if (w && g && *w == *g) continue;
    diff += "  row " + std::to_string(r + 1) + "\n    recorded: " + (w ? "|" + *w + "|" : "(none)") +
            "\n    shown:    " + (g ? "|" + *g + "|" : "(none)") + "\n";
  }
  if (want == got) diff += "  (the rows agree: line ends or the final newline differ)\n";
  return diff;
}

inline void expectScreen(const HeadlessRig& rig, const std::string& name, const std::string& context = {}) {
  const std::string diff = screenDifferences(rig.screen.textDump(), name);
  EXPECT_TRUE(diff.empty()) << diff << context;
}

}  // namespace edrive::testing
