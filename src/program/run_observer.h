#pragma once

// What the run loop tells while it calculates: the live run screen, the trace, a
// collector of peaks or a co-simulation watch a run through this, and the loop
// itself knows none of them.
//
// A pass of the loop, with the points where an observer is told:
//
//   advanceStage        stageSwitched() at a switch of a start stage, before the step
//   integrateStep       stepIntegrated()
//   accumulateFigures, the finiteness check
//                       stepTaken(step): every step, before its sample is stored
//   store the sample    sampleStored(now): when it was stored (a full table ends the run)
//   stop conditions     passGoesOn(): when none of them holds
//
// runStarting() comes before the first pass, runEnded(run) after the last, also
// when a run-time error ends the run (a refused run with its number), before the
// error goes on up; runAbandoned() instead when the program ends in the middle of
// the run (a signal, a closed window, a used-up key script). The pass hooks are called only for an observer that
// watchesPasses(), asked once a run: a run watched by nobody pays one branch a hook.

#include <initializer_list>
#include <span>

#include "program/drive_model.h"
#include "program/finished_run.h"
#include "program/simulation_state.h"

namespace edrive {

// One step as the loop has it after the finiteness check.
struct StepTaken {
  long pass = 0;                  // of the run, from 1
  const ModelReadings& now;       // t and the state after the step, M of its last evaluation
  int stage = 0;                  // after the pass's stage logic
  std::span<const double> state;  // in the model's own order
  const RunFigures& figures;      // after the step
  const DriveModel& model;        // for what else an observer asks (the step's resistance)
};

class RunObserver {
 public:
  virtual bool watchesPasses() const { return true; }

  virtual void runStarting() {}
  virtual void stageSwitched() {}
  virtual void stepIntegrated() {}
  virtual void stepTaken(const StepTaken&) {}
  virtual void sampleStored(const ModelReadings&) {}
  virtual void passGoesOn() {}
  virtual void runEnded(const FinishedRun&) {}
  virtual void runAbandoned() {}

 protected:
  ~RunObserver() = default;
};

// Nobody watching: a batch run without a trace.
class NoRunObserver final : public RunObserver {
 public:
  bool watchesPasses() const override { return false; }
};

// Several observers told in their order (at most four).
class RunObservers final : public RunObserver {
 public:
  RunObservers(std::initializer_list<RunObserver*> observers) {
    for (RunObserver* o : observers)
      if (o && count_ < 4) list_[count_++] = o;
  }
  bool watchesPasses() const override {
    for (int i = 0; i < count_; ++i)
      if (list_[i]->watchesPasses()) return true;
    return false;
  }
  void runStarting() override { each([](RunObserver& o) { o.runStarting(); }); }
  void stageSwitched() override { each([](RunObserver& o) { o.stageSwitched(); }); }
  void stepIntegrated() override { each([](RunObserver& o) { o.stepIntegrated(); }); }
  void stepTaken(const StepTaken& step) override { each([&](RunObserver& o) { o.stepTaken(step); }); }
  void sampleStored(const ModelReadings& now) override { each([&](RunObserver& o) { o.sampleStored(now); }); }
  void passGoesOn() override { each([](RunObserver& o) { o.passGoesOn(); }); }
  void runEnded(const FinishedRun& run) override { each([&](RunObserver& o) { o.runEnded(run); }); }
  void runAbandoned() override { each([](RunObserver& o) { o.runAbandoned(); }); }

 private:
  template <class F>
  void each(F f) {
    for (int i = 0; i < count_; ++i) f(*list_[i]);
  }
  RunObserver* list_[4] = {};
  int count_ = 0;
};

}  // namespace edrive
