#pragma once

// What the run loop asks of a drive model, the same for both programs: the stage
// logic before a step, the step itself, the figures after it, and the values the
// loop stores, shows and traces. Each program's model lives behind it.

#include <span>

#include "engine/simulation_state.h"

namespace edrive {

// Told by a model when it has just switched a start to its next stage; the program
// holds the calculation there (pauseCalculation) until a key, then the step follows.
class StageEvents {
 public:
  virtual void onStageSwitch() = 0;

 protected:
  ~StageEvents() = default;
};

class DriveModel {
 public:
  virtual ~DriveModel() = default;

  // At the start of every loop pass: fixes the resistance of the coming step and,
  // when the present stage's end condition holds, moves to the next stage and tells
  // `events` (at most once a pass). The new stage's resistance acts from the next pass.
  virtual void advanceStage(StageEvents& events) = 0;
  // One integration step: t grows by h. Throws RuntimeError (6 overflow, 11 division
  // by zero) before anything non-finite is stored; the state is then as before the step.
  virtual void integrateStep() = 0;
  // The energies, efficiency and current-squared-time figures after a step.
  virtual void accumulateFigures() = 0;

  // t and the state after the last step, with the motor torque of its last evaluation.
  virtual ModelReadings readings() const = 0;
  virtual const RunFigures& figures() const = 0;
  // For the trace: the stage after the pass's stage logic, the resistance the step
  // used (p.u.), and the state vector in the model's own order.
  virtual int stage() const = 0;
  virtual double resistance() const = 0;
  virtual std::span<const double> stateVector() const = 0;
};

}  // namespace edrive
