#pragma once

// A tulem-98 program for the tests of its parameter screens (menu items 21–23, the
// knee-point table, F6).

#include <string>

#include "support/program_rig.h"
#include "series/screens/series_profile.h"

namespace edrive::testing {

struct SeriesScreensRig : ProgramRig {
  explicit SeriesScreensRig(const std::string& keys)
      : ProgramRig(seriesProfile(), keys) {}
  const ModelInputs& model() const { return program.core.inputs; }
  double y(int k) const { return program.core.simulation.y[static_cast<std::size_t>(k - 1)]; }
};

}  // namespace edrive::testing
