#pragma once

// tulem-98's drive model as the shared calculation drives it: the series model over
// the program's simulation state, and tulem-98's share of the run preparation (the
// working copy, the knee points, the checks, the per-unit values and Ф1).
//
// Kept in a header: the series model lives in the series library, which is linked
// after the engine's, so only code built with the series program may include this.

#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "engine/calculation.h"
#include "engine/run_model.h"
#include "engine/series_preparation.h"
#include "params/drive_parameters.h"
#include "series/series_model_setup.h"
#include "series/series_motor_model.h"
#include "shell/drive_program.h"
#include "shell/error_trap.h"
#include "results/listing.h"
#include "shell/pause_calculation.h"
#include "platform/options.h"

namespace edrive {

class SeriesRunModel final : public RunModel {
 public:
  SeriesMotorModel motor;

  // Working copy, knee points ("Проверьте правильность" when one is zero), the
  // checks ("Введены не все параметры"), then the per-unit values, Ф1 (also into
  // entry 28) and the model's coefficients and stage data.
  void prepare(DriveProgram& program) override {
    DriveParameters& parameters = program.parameters;
    const SeriesWorkingCopy w = takeSeriesWorkingCopy(parameters);
    RunBases& b = program.simulation.bases;
    b.ratedCurrent = w.In;
    b.ratedTorque = w.Mn;
    b.speedBase = w.Wn;
    b.Tc = w.Tc;
    b.Tro = w.Tro;
    b.h = w.h;
    b.Tpp = w.Tpp;

    if (!prepareCurve(motor.curve, parameters)) showCheckCatalogue(program);
    if (!seriesParametersComplete(w)) showNotAllParameters(program);

    const SeriesPerUnit p = seriesPerUnit(w);
    b.Kt = p.Kt;
    computeFirstFlux(motor.curve, p.Rya);
    parameters.entry[seriesEntry::firstKneeFlux] = motor.curve.F1;
    motor.coefficients =
        seriesCoefficients(w, p, program.model, parameters.entry[seriesEntry::loadKind]);
    motor.stages = seriesStageData(w, p, parameters.switchingControl);
  }

  // The state is kept when initial conditions were entered since the last
  // preparation, and zeroed otherwise.
  void restart(DriveProgram& program) override {
    if (program.parameters.initialStateEntered) {
      program.parameters.initialStateEntered = false;
      return;
    }
    for (std::size_t k = 0; k < seriesStateSize; ++k) program.simulation.y[k] = 0.0;
  }
  bool restStartsOnStageOne() const override { return true; }
  int transientTimeEntry() const override { return seriesEntry::transientTime; }

  void advanceStage(DriveProgram& program) override {
    PauseAtSwitch pause(program);
    pull(program);
    motor.advanceStage(pause);
    push(program);
  }
  void integrateStep(DriveProgram& program) override {
    pull(program);
    motor.integrateStep();
    push(program);
  }
  void accumulateFigures(DriveProgram& program) override {
    pull(program);
    motor.accumulateFigures();
    push(program);
  }

  ModelReadings readings(const DriveProgram& program) const override {
    const SimulationState& s = program.simulation;
    using namespace seriesState;
    return {s.t, s.y[I], s.y[W1], s.y[L], s.y[M12], s.y[W2], motor.state.aux.M};
  }
  int stage(const DriveProgram& program) const override { return program.model.stage; }
  double stageResistance(const DriveProgram&) const override { return motor.state.R; }
  std::span<const double> state(const DriveProgram& program) const override {
    return std::span<const double>(program.simulation.y.data(), seriesStateSize);
  }
  std::span<const std::string_view> stateSymbols() const override { return seriesStateSymbols; }

 private:
  // A switch of a start stage holds the calculation until a key (or F5).
  class PauseAtSwitch final : public StageEvents {
   public:
    explicit PauseAtSwitch(DriveProgram& program) : program_(program) {}
    void onStageSwitch() override {
      pauseCalculation(program_);
    }

   private:
    DriveProgram& program_;
  };

  // The program's state is what the screens and the preparation write (time, state
  // vector, figures, stage); the model steps a copy of it and hands it back.
  void pull(const DriveProgram& program) {
    const SimulationState& s = program.simulation;
    motor.state.t = s.t;
    for (std::size_t k = 0; k < seriesStateSize; ++k) motor.state.y[k] = s.y[k];
    motor.state.figures = s.figures;
    motor.state.stage = program.model.stage;
  }
  void push(DriveProgram& program) const {
    SimulationState& s = program.simulation;
    s.t = motor.state.t;
    for (std::size_t k = 0; k < seriesStateSize; ++k) s.y[k] = motor.state.y[k];
    s.figures = motor.state.figures;
    s.R = motor.state.R;
    program.model.stage = motor.state.stage;
  }
};

// tulem-98's calculation: the series model, the listing of F8 and, with --trace,
// the trace file; plugged into the shell by attachCalculation.
inline std::shared_ptr<Calculation> makeSeriesCalculation(const Options& options) {
  TraceWriter trace = options.trace.empty() ? TraceWriter{} : TraceWriter(options.trace, seriesStateSymbols);
  auto calculation = std::make_shared<Calculation>(std::make_unique<SeriesRunModel>(), std::move(trace));
  calculation->showListing = showListing;
  return calculation;
}

}  // namespace edrive
