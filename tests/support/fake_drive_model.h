#pragma once

// A drive model for the tests of the engine and the shell: its step is whatever the test says, its
// state follows tulem-98's order (I, W1, L, M12, W2), and it counts what it is asked.

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>

#include "run_screens/prepare_run.h"
#include "run_screens/run_transient.h"
#include "engine/trace_writer.h"
#include "support/headless_rig.h"
#include "text/runtime_error.h"
#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "interactive/drive_program.h"
#include "series/model/series_entries.h"
#include "series/screens/series_profile.h"

namespace edrive::testing {

enum StateIndex { iI = 0, iW1 = 1, iL = 2, iM12 = 3, iW2 = 4 };

class FakeDriveModel : public DriveModel {
 public:
  explicit FakeDriveModel(DriveProgram& program) : program_(program) {}

  // The step: time grows by h by repeated addition, then `dynamics` sets the state.
  std::function<void(SimulationState&, double h)> dynamics = [](SimulationState& s, double) {
    s.y[iI] = 1.0;
    s.y[iW1] = s.t / 10.0;
    s.y[iW2] = s.t / 10.0;
    s.y[iL] += 0.001;
  };
  double M = 0.5;             // motor torque after every step
  int pauseAtPass = 0;        // advanceStage switches a stage on this pass (0: never)
  int stageAfterPause = 2;
  double stageResistance = 0.25;
  Preparation refusal = Preparation::go;  // what the program's checks answer
  int preparationFault = 0;   // a run-time error the preparation raises (0: none)
  int preparations = 0;
  int passes = 0;
  int restarts = 0;

  Preparation prepare() override {
    ++preparations;
    if (preparationFault != 0) throw RuntimeError(preparationFault);
    if (refusal != Preparation::go) return refusal;
    RunBases& b = program_.core.simulation.bases;
    b.Kt = 500.0 / b.Tpp;
    return Preparation::go;
  }
  void restart() override {
    ++restarts;
    if (program_.core.parameters.initialStateEntered)
      program_.core.parameters.initialStateEntered = false;
    else
      for (int k = 0; k < 5; ++k) program_.core.simulation.y[static_cast<std::size_t>(k)] = 0.0;
  }

  void advanceStage(StageEvents& events) override {
    ++passes;
    if (passes == pauseAtPass) {
      program_.core.inputs.stage = stageAfterPause;
      events.onStageSwitch();
    }
  }
  void integrateStep() override {
    SimulationState& s = program_.core.simulation;
    s.t += s.bases.h;
    dynamics(s, s.bases.h);
  }
  void accumulateFigures() override { program_.core.simulation.figures.mechanicalEnergy += 1.0; }

  ModelReadings readings() const override {
    const SimulationState& s = program_.core.simulation;
    return {s.t, s.y[iI], s.y[iW1], s.y[iL], s.y[iM12], s.y[iW2], M};
  }
  int stage() const override { return program_.core.inputs.stage; }
  double resistance() const override { return stageResistance; }
  std::span<const double> state() const override { return {program_.core.simulation.y.data(), 5}; }
  std::span<const std::string_view> stateSymbols() const override { return symbols; }

  static constexpr std::array<std::string_view, 5> symbols = {"I", "W1", "L", "M12", "W2"};

 private:
  DriveProgram& program_;
};

// A tulem-98 program on the headless rig with the fake model plugged in, its
// parameters set for a calculation: Tпп and h as given, the rated values of the
// example set.
struct FakeProgram {
  explicit FakeProgram(std::string_view script, double Tpp = 20.0, double h = 0.002,
                       TraceWriter traceWriter = {})
      : rig(script), trace(std::move(traceWriter)), program(rig.platform, seriesProfile()) {
    program.core.model = std::make_unique<FakeDriveModel>(program);
    auto& e = program.core.parameters.entry;
    e[seriesEntry::ratedSpeed] = 64.4;
    e[seriesEntry::ratedCurrent] = 125;
    e[seriesEntry::ratedTorque] = 375;
    e[seriesEntry::ratedVoltage] = 220;
    e[seriesEntry::integrationStep] = h;
    e[seriesEntry::transientTime] = Tpp;
    rig.platform.text.setMode(ScreenMode::Graphics);
  }

  FakeDriveModel& model() { return static_cast<FakeDriveModel&>(*program.core.model); }
  SimulationState& state() { return program.core.simulation; }
  RunViewState& view() { return program.runView; }

  // The menu's Esc: preparation, then the run with its result view; false when the
  // script ran out where the program would wait.
  bool calculate() {
    return rig.run([&] {
      if (prepareRun(program) == RunPreparation::run) {
        program.platform.text.clearScreen();
        runTransient(program, trace);
      }
    });
  }

  HeadlessRig rig;
  TraceWriter trace;
  DriveProgram program;
};

}  // namespace edrive::testing
