#pragma once

// What the run loop and the run preparation ask of a program's drive model. Each
// program adapts its model to it (tulem-98 the series model, kasin-98 the separately
// excited one); everything else of a calculation is shared.

#include <span>
#include <string_view>

#include "engine/simulation_state.h"

namespace edrive {

struct DriveProgram;

// The model keeps its time and state in the program's SimulationState (t, y), and
// its figures there too (figures); its coefficients and mode values are its own.
class RunModel {
 public:
  virtual ~RunModel() = default;

  // The program's own share of the preparation, after the continue-or-restart
  // choice: the working copy, the checks (whose windows do not return), the per-unit
  // values and the working bases of the displays (SimulationState::bases).
  virtual void prepare(DriveProgram& program) = 0;
  // "Расчет начать сначала" beyond what both programs reset (samples, t, N, figures):
  // the state vector (kept after entered initial conditions in tulem-98), the stage.
  virtual void restart(DriveProgram& program) = 0;
  // Whether a preparation puts a drive at rest (W1 = 0) on stage 1.
  virtual bool restStartsOnStageOne() const = 0;
  // The entry that holds the transient time Tпп.
  virtual int transientTimeEntry() const = 0;

  // One loop pass: the stage logic (which may hold the run in pauseCalculation),
  // the integration step, and the figures after it.
  virtual void advanceStage(DriveProgram& program) = 0;
  virtual void integrateStep(DriveProgram& program) = 0;
  virtual void accumulateFigures(DriveProgram& program) = 0;

  // The present per-unit values.
  virtual ModelReadings readings(const DriveProgram& program) const = 0;
  // The stage number and the resistance the last step used, for the trace.
  virtual int stage(const DriveProgram& program) const = 0;
  virtual double stageResistance(const DriveProgram& program) const = 0;
  // The state vector in the model's own order, and its symbols for the trace header.
  virtual std::span<const double> state(const DriveProgram& program) const = 0;
  virtual std::span<const std::string_view> stateSymbols() const = 0;
};

}  // namespace edrive
