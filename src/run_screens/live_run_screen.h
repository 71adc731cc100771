#pragma once

// The live run screen as the run loop's observer: the run keys and the run screen
// at the start, a hold at each switch of a start stage, the keys' safe point after
// each step's integration, the step delay of the calculation speed with the live
// graph or the present values after each stored sample, and a full redraw when a
// handler asked for one.

#include "program/run_observer.h"

namespace edrive {

struct DriveProgram;

class LiveRunScreen final : public RunObserver {
 public:
  explicit LiveRunScreen(DriveProgram& program) : program_(program) {}

  void runStarting() override;
  void stageSwitched() override;
  void stepIntegrated() override;
  void sampleStored(const ModelReadings& now) override;
  void passGoesOn() override;

 private:
  DriveProgram& program_;
};

}  // namespace edrive
