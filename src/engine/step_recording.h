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

// recordStep beyond the peaks: the point, when the spacing keeps one.
void keepStepPoint(StepRecord& record, const ResultPoint& point);

// After every step: the peaks, and the point when the spacing asks for it. Inline for
// the common case, the graph's spacing.
inline void recordStep(StepRecord& record, const ResultPoint& point) {
  record.peaks.include(point);
  if (record.choice.spacing != SampleSpacing::graph) keepStepPoint(record, point);
}

}  // namespace edrive
