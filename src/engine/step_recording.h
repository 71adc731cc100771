#pragma once

// Feeding the step record of a run: at the start of a time axis, and after every step.

#include <span>

#include "program/step_record.h"
#include "program/simulation_state.h"

namespace edrive {

// A new time axis starts from `start` (t = 0): the peaks and the kept points start
// again. Room for the points of the whole axis is taken here, not during the run.
void beginRecordAxis(StepRecord& record, const ResultPoint& start, std::span<const double> state,
                     const RunBases& bases);

// After every step: the peaks, and the point when the spacing asks for it.
inline void recordStep(StepRecord& record, const ResultPoint& point) {
  record.peaks.include(point);
  switch (record.choice.spacing) {
    case SampleSpacing::graph:
      return;
    case SampleSpacing::everyStep:
      record.points.push_back(point);
      return;
    case SampleSpacing::modelTime:
      if (point.t >= static_cast<double>(record.nextMultiple) * record.choice.interval) {
        record.points.push_back(point);
        // A step longer than the interval passes several multiples at once.
        while (static_cast<double>(record.nextMultiple) * record.choice.interval <= point.t) ++record.nextMultiple;
      }
      return;
  }
}

}  // namespace edrive
