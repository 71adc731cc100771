#pragma once

// A drive model for the run-loop tests: its step is whatever the test says, its
// state follows tulem-98's order (I, W1, L, M12, W2), and it counts what it is asked.

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/calculation.h"
#include "engine/run_model.h"
#include "params/drive_parameters.h"
#include "series/series_profile.h"
#include "shell/drive_program.h"
#include "shell/error_trap.h"
#include "shell/pause_calculation.h"
#include "platform/headless/headless_rig.h"

namespace edrive::testing {

enum StateIndex { iI = 0, iW1 = 1, iL = 2, iM12 = 3, iW2 = 4 };

class FakeRunModel : public RunModel {
 public:
  // The step: time grows by h by repeated addition, then `dynamics` sets the state.
  std::function<void(SimulationState&, double h)> dynamics = [](SimulationState& s, double) {
    s.y[iI] = 1.0;
    s.y[iW1] = s.t / 10.0;
    s.y[iW2] = s.t / 10.0;
    s.y[iL] += 0.001;
  };
  double M = 0.5;             // motor torque after every step
  int pauseAtPass = 0;        // advanceStage pauses on this pass (0: never)
  int stageAfterPause = 2;
  double resistance = 0.25;
  bool refuse = false;        // the program's checks refuse the parameters
  int passes = 0;
  int restarts = 0;

  void prepare(DriveProgram& program) override {
    if (refuse) showNotAllParameters(program);
    const auto& e = program.parameters.entry;
    RunBases& b = program.simulation.bases;
    b.ratedCurrent = e[seriesEntry::ratedCurrent];
    b.ratedTorque = e[seriesEntry::ratedTorque];
    b.speedBase = e[seriesEntry::ratedSpeed];
    b.Tc = e[seriesEntry::elasticTimeConstant];
    b.Tro = e[seriesEntry::memberTimeConstant];
    b.h = e[seriesEntry::integrationStep];
    b.Tpp = e[seriesEntry::transientTime];
    b.Kt = 500.0 / b.Tpp;
  }
  void restart(DriveProgram& program) override {
    ++restarts;
    if (program.parameters.initialStateEntered)
      program.parameters.initialStateEntered = false;
    else
      for (int k = 0; k < 5; ++k) program.simulation.y[static_cast<std::size_t>(k)] = 0.0;
  }
  bool restStartsOnStageOne() const override { return true; }
  int transientTimeEntry() const override { return seriesEntry::transientTime; }

  void advanceStage(DriveProgram& program) override {
    ++passes;
    if (passes == pauseAtPass) {
      program.model.stage = stageAfterPause;
      pauseCalculation(program);
    }
  }
  void integrateStep(DriveProgram& program) override {
    SimulationState& s = program.simulation;
    s.t += s.bases.h;
    dynamics(s, s.bases.h);
  }
  void accumulateFigures(DriveProgram& program) override { program.simulation.figures.A += 1.0; }

  ModelReadings readings(const DriveProgram& program) const override {
    const SimulationState& s = program.simulation;
    return {s.t, s.y[iI], s.y[iW1], s.y[iL], s.y[iM12], s.y[iW2], M};
  }
  int stage(const DriveProgram& program) const override { return program.model.stage; }
  double stageResistance(const DriveProgram&) const override { return resistance; }
  std::span<const double> state(const DriveProgram& program) const override {
    return {program.simulation.y.data(), 5};
  }
  std::span<const std::string_view> stateSymbols() const override { return symbols; }

  static constexpr std::array<std::string_view, 5> symbols = {"I", "W1", "L", "M12", "W2"};
};

// A tulem-98 program on the headless rig with the fake model plugged in, its
// parameters set for a calculation: Tпп and h as given, the rated values of the
// example set.
struct FakeProgram {
  explicit FakeProgram(std::string_view script, double Tpp = 20.0, double h = 0.002,
                       TraceWriter trace = {})
      : rig(script),
        calculation(std::make_shared<Calculation>(std::make_unique<FakeRunModel>(), std::move(trace))),
        program(rig.platform, seriesProfile(), hooks()) {
    auto& e = program.parameters.entry;
    e[seriesEntry::ratedSpeed] = 64.4;
    e[seriesEntry::ratedCurrent] = 125;
    e[seriesEntry::ratedTorque] = 375;
    e[seriesEntry::ratedVoltage] = 220;
    e[seriesEntry::integrationStep] = h;
    e[seriesEntry::transientTime] = Tpp;
    rig.platform.text.setMode(ScreenMode::Graphics);
  }

  ProgramHooks hooks() {
    ProgramHooks h;
    attachCalculation(h, calculation);
    return h;
  }
  FakeRunModel& model() { return static_cast<FakeRunModel&>(*calculation->model); }
  SimulationState& state() { return program.simulation; }

  // The menu's Esc: preparation, then the run with its result view; false when the
  // script ran out where the program would wait.
  bool calculate() {
    return rig.run([&] {
      if (program.hooks.prepareRun(program) == RunPreparation::run) {
        program.platform.text.clearScreen();
        program.hooks.runTransient(program);
      }
    });
  }

  HeadlessRig rig;
  std::shared_ptr<Calculation> calculation;
  DriveProgram program;
};

}  // namespace edrive::testing
