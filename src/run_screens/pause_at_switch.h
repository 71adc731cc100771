#pragma once

#include "program/drive_model.h"

namespace edrive {

struct DriveProgram;

// The hold of a start at each switch of its stages: the current values and a
// yellow request for a key in row 1, until a key is pressed or F5 asks to finish.
// The run's function keys stay live; a redraw request rebuilds the run screen.
void pauseCalculation(DriveProgram& program);

// What the run loop hands its model: every switch of a start stage holds the
// calculation in pauseCalculation.
class PauseAtSwitch final : public StageEvents {
 public:
  explicit PauseAtSwitch(DriveProgram& program) : program_(program) {}
  void onStageSwitch() override { pauseCalculation(program_); }

 private:
  DriveProgram& program_;
};

}  // namespace edrive
