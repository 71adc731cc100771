#include "engine/step_recording.h"

#include <algorithm>
#include <cmath>

namespace edrive {

namespace {

// More points than this are not reserved ahead; the vector grows beyond as it must.
constexpr double maxReservedPoints = 4.0e6;

}  // namespace

void keepStepPoint(StepRecord& record, const ResultPoint& point) {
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

void beginRecordAxis(StepRecord& record, const ResultPoint& start, std::span<const double> state,
                     const RunBases& bases) {
  record.peaks = {};
  record.axisStart = start;
  record.startState = {};
  std::copy_n(state.begin(), std::min(state.size(), record.startState.size()), record.startState.begin());
  record.hasAxisStart = true;
  record.points.clear();
  record.nextMultiple = 1;
  if (record.choice.spacing == SampleSpacing::graph) return;
  record.points.push_back(start);
  const double span = 1.05 * bases.Tpp;
  // At most one point a step, however short the interval.
  const double spacing = record.choice.spacing == SampleSpacing::everyStep ? bases.h
                                                                           : std::max(record.choice.interval, bases.h);
  if (spacing > 0.0 && std::isfinite(span / spacing))
    record.points.reserve(static_cast<std::size_t>(std::min(span / spacing + 2.0, maxReservedPoints)));
}

void startRecordedRun(DriveCore& core) {
  const SimulationState& s = core.simulation;
  StepRecord& record = core.steps;
  if (s.N != 0) return;
  if (s.t == 0.0) {
    const DriveModel& model = *core.model;
    beginRecordAxis(record, samplePoint(model.readings(), model.stage(), model.state(), model.extraReadings()),
                    model.state(), s.bases);
    return;
  }
  record.hasAxisStart = false;  // an axis that starts elsewhere than t = 0
  record.peaks = {};
  record.points.clear();
}

}  // namespace edrive
