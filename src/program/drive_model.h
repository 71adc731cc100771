#pragma once

// What the run preparation and the run loop ask of a program's drive model. The
// model is bound, for its whole life, to its program's parameters, mode inputs
// and simulation state: it steps the state where the screens read and write it,
// so that nothing is copied around a pass. A model opens no window: it answers
// with values, and the engine shows what follows from them.

#include <any>
#include <cstddef>
#include <span>
#include <string_view>

#include "program/simulation_state.h"

namespace edrive {

// Told by a model when it has just switched a start to its next stage; the engine
// holds the calculation there until a key, then the step follows.
class StageEvents {
 public:
  virtual void onStageSwitch() = 0;

 protected:
  ~StageEvents() = default;
};

// How the model's share of a run preparation ended.
enum class Preparation {
  go,                // the per-unit values and coefficients are those of the entries now
  notAllParameters,  // "Введены не все параметры": a rated value or a time is missing
  checkCatalogue,    // tulem-98: a knee point of the magnetization curve is zero
};

// A reading a model offers beside the ones every model has: a component of its
// state, under the name of its column in the result files (kasin-98's flux "F").
struct ExtraReading {
  std::string_view column;
  std::size_t stateIndex = 0;
};

class DriveModel {
 public:
  virtual ~DriveModel() = default;

  // The checks that refuse a parameter set, in the program's order, then the
  // per-unit values, the coefficients and Kt of the run's bases. Throws
  // RuntimeError (6 overflow, 11 division by zero) from the conversions.
  virtual Preparation prepare() = 0;
  // The entry whose check refused the last preparation (the first zero knee point
  // of checkCatalogue, the first missing value of notAllParameters), 0 when none.
  virtual int refusedEntry() const { return 0; }
  // "Расчет начать сначала" beyond what the engine resets (samples, t, N, figures).
  virtual void restart() = 0;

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
  // For the trace: the stage after the pass's stage logic, the resistance the step
  // used (p.u.), the state vector in the model's own order and its symbols.
  virtual int stage() const = 0;
  virtual double resistance() const = 0;
  virtual std::span<const double> state() const = 0;
  virtual std::span<const std::string_view> stateSymbols() const = 0;
  // What it keeps with each sample beyond t, stage, I, M, W1, W2, M12 and L; at most
  // maxExtraReadings (program/stored_samples.h). Constant for the model's life.
  virtual std::span<const ExtraReading> extraReadings() const { return {}; }

  // What the model keeps of a calculation beside the parameters, mode inputs and
  // simulation state it is bound to (its constants, its stage resistance, its last
  // evaluation), as plain data, so that a calculation can be taken and set again.
  // A model that keeps nothing of its own gives an empty value.
  virtual std::any ownState() const { return {}; }
  // Sets what ownState() of a model of the same kind gave; false, and nothing
  // changed, for a value of another kind.
  virtual bool setOwnState(const std::any& state) { return !state.has_value(); }
};

}  // namespace edrive
