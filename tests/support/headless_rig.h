#pragma once

#include <string_view>

#include "backends/headless/headless_backend.h"
#include "keys/key_script.h"
#include "platform/platform.h"

namespace edrive {

// A whole platform on the headless backend, for tests: a screen, a key script and
// everything the programs use. `run` runs a piece of program until it returns or
// the script is used up where it would wait.
struct HeadlessRig {
  explicit HeadlessRig(std::string_view script, PlatformSettings settings = {},
                       HeadlessOutputs outputs = {})
      : backend(screen, parseKeyScript(script), std::move(outputs)),
        platform(screen, backend, std::move(settings)) {}

  // True when the code returned by itself, false when it ended at the end of the script.
  template <class F>
  bool run(F&& code) {
    try {
      code();
      return true;
    } catch (const ProgramEnd& end) {
      exitCode = end.exitCode;
      return false;
    }
  }

  // The text of one row (1-based) of the screen's cells, UTF-8, trailing blanks kept.
  std::string row(int r) const {
    std::string s;
    for (int c = 1; c <= screen.geometry().columns; ++c) s += cellToUtf8(screen.cell(r, c).character);
    return s;
  }

  ScreenBuffer screen;
  HeadlessBackend backend;
  Platform platform;
  int exitCode = -1;
};

}  // namespace edrive
