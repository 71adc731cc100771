#pragma once

// What the model tests hand the stage logic: it counts the stage switches, notes
// the pass of the last one (the loop sets `pass`), and runs `also` at each. It holds
// nothing up: the run goes on as if a key had been pressed at once.

#include <functional>
#include <utility>

#include "program/drive_model.h"

namespace edrive::testing {

struct StageRecorder final : StageEvents {
  int switches = 0;
  int pass = 0;
  int lastSwitchPass = 0;
  std::function<void()> also;

  void onStageSwitch() override {
    ++switches;
    lastSwitchPass = pass;
    if (also) also();
  }
};

}  // namespace edrive::testing
