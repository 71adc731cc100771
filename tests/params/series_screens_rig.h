#pragma once

// A tulem-98 program with its parameter screens attached (menu items 21–23, the
// knee-point table, F6), for the tests of those screens.

#include <string>

#include "params/parameter_screen_hooks.h"
#include "params/program_rig.h"
#include "series/series_profile.h"

namespace edrive::testing {

inline ProgramHooks seriesScreens() {
  ProgramHooks hooks;
  attachSeriesParameterScreens(hooks);
  return hooks;
}

struct SeriesScreensRig : ProgramRig {
  explicit SeriesScreensRig(const std::string& keys)
      : ProgramRig(seriesProfile(), keys, {}, seriesScreens()) {}
  const ModelInputs& model() const { return program.model; }
  double y(int k) const { return program.simulation.y[static_cast<std::size_t>(k - 1)]; }
};

}  // namespace edrive::testing
