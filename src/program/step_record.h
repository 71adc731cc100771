#pragma once

// What a run keeps of every integration step beside the graph's sample table: the
// peaks of the quantities with their times, and, when asked for, samples more
// closely spaced than the graph's pixel columns. Both cover the same time axis as
// the sample table: they start again when it does.

#include <array>
#include <cmath>
#include <vector>

#include "program/stored_samples.h"
#include "program/simulation_state.h"

namespace edrive {

// Which points of a run the result files keep.
enum class SampleSpacing {
  graph,      // one a pixel column of the graph, as the screens store them
  everyStep,  // every integration step
  modelTime,  // the first step at or after every multiple of a model-time interval
};

struct SampleChoice {
  SampleSpacing spacing = SampleSpacing::graph;
  double interval = 0.0;  // s, for modelTime
};

// The step value of the largest magnitude, or the largest value, with its time (p.u.).
// Before the first step it holds -infinity, which every finite value exceeds (nothing
// non-finite is ever stored), so a step costs one comparison a quantity.
struct StepPeak {
  double value = -INFINITY;
  double t = 0.0;

  bool seen() const { return value != -INFINITY; }
  void includeMagnitude(double v, double at) {
    const double m = std::fabs(v);
    if (m > value) {
      value = m;
      t = at;
    }
  }
  void includeLargest(double v, double at) {
    if (v > value) {
      value = v;
      t = at;
    }
  }
};

struct StepPeaks {
  StepPeak I, M, M12;  // by magnitude
  StepPeak W1, W2;     // largest

  // A sample, or the readings of a step as the run loop has them (the same values).
  template <class Point>
  void include(const Point& p) {
    I.includeMagnitude(p.I, p.t);
    M.includeMagnitude(p.M, p.t);
    M12.includeMagnitude(p.M12, p.t);
    W1.includeLargest(p.W1, p.t);
    W2.includeLargest(p.W2, p.t);
  }
};

struct StepRecord {
  SampleChoice choice;
  StepPeaks peaks;
  // The state the present time axis started from, at t = 0 (false for an axis that
  // started before this record was kept).
  ResultPoint axisStart;
  std::array<double, maxStateVariables> startState{};  // the model's state vector then
  bool hasAxisStart = false;
  // everyStep and modelTime: the points kept, from the axis's start on.
  std::vector<ResultPoint> points;
  long nextMultiple = 1;  // modelTime: the next point is due at nextMultiple · interval
};

}  // namespace edrive
