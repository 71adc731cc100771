#pragma once

// Feeding the step record of a run: at the start of a time axis, and after every step.
// The run loop records every run through StepRecording, an observer around the one
// the run was given.

#include <span>

#include "engine/sample_storage.h"
#include "program/drive_core.h"
#include "program/run_observer.h"
#include "program/simulation_state.h"
#include "program/step_record.h"

namespace edrive {

// A new time axis starts from `start` (t = 0): the peaks and the kept points start
// again. Room for the points of the whole axis is taken here, not during the run.
void beginRecordAxis(StepRecord& record, const ResultPoint& start, std::span<const double> state,
                     const RunBases& bases);

// recordStep beyond the peaks: the point, when the spacing keeps one.
void keepStepPoint(StepRecord& record, const ResultPoint& point);

// After every step: the peaks, and the point when the spacing asks for it. Inline for
// the common case, the graph's spacing.
inline void recordStep(StepRecord& record, const ResultPoint& point) {
  record.peaks.include(point);
  if (record.choice.spacing != SampleSpacing::graph) keepStepPoint(record, point);
}

// At the start of a run: a new time axis (t = 0, nothing stored) starts the record
// again from the state it starts from; an axis that started elsewhere keeps none.
// A run that goes on along its axis keeps what the record holds.
void startRecordedRun(DriveCore& core);

// Records every step of a run into the core's step record, then tells `inner`. The
// inner observer's pass hooks are called only when it watches passes, so that a run
// watched by nobody pays for the record alone. A template, so that the loop made for
// one observer (the live screen) calls both directly.
template <class Observer>
class StepRecording final : public RunObserver {
 public:
  StepRecording(DriveCore& core, Observer& inner)
      : core_(core), inner_(inner), innerWatches_(inner.watchesPasses()), extras_(core.model->extraReadings()) {}

  bool watchesPasses() const override { return true; }
  void runStarting() override {
    startRecordedRun(core_);
    inner_.runStarting();
  }
  void stageSwitched() override { inner_.stageSwitched(); }
  void stepIntegrated() override {
    if (innerWatches_) inner_.stepIntegrated();
  }
  void stepTaken(const StepTaken& step) override {
    // The peaks straight from the readings: the whole sample only where it is kept.
    StepRecord& record = core_.steps;
    record.peaks.include(step.now);
    if (record.choice.spacing != SampleSpacing::graph)
      keepStepPoint(record, samplePoint(step.now, step.stage, step.state, extras_));
    if (innerWatches_) inner_.stepTaken(step);
  }
  void sampleStored(const ModelReadings& now) override {
    if (innerWatches_) inner_.sampleStored(now);
  }
  void passGoesOn() override {
    if (innerWatches_) inner_.passGoesOn();
  }
  void runEnded(const FinishedRun& run) override { inner_.runEnded(run); }
  void runAbandoned() override { inner_.runAbandoned(); }

 private:
  DriveCore& core_;
  Observer& inner_;
  const bool innerWatches_;
  const std::span<const ExtraReading> extras_;
};

}  // namespace edrive
