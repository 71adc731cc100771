#pragma once

// Sweeps of prepared cores for the lane kernels' tests and benchmarks: each run the
// example set with its own entries changed, prepared as a batch run prepares.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/prepare_calculation.h"
#include "engine/refusal_text.h"
#include "program/drive_core.h"
#include "program/parameter_set.h"
#include "text/runtime_error.h"

namespace edrive::testing {

struct LaneRun {
  std::vector<std::pair<int, double>> entries;  // entry number, value
  // After the entries: the mode inputs or the state a run starts from.
  std::function<void(DriveCore&)> setUp;
};

// The example set with the run's entries, as a batch sets up a run.
inline std::unique_ptr<DriveCore> laneCore(const DriveProfile& profile, const LaneRun& run) {
  auto core = std::make_unique<DriveCore>(profile);
  loadExampleSet(core->parameters, core->inputs, core->staticTorqueLine, profile);
  for (const auto& [entry, value] : run.entries) core->parameters.entry[static_cast<std::size_t>(entry)] = value;
  followLoadedEntries(core->parameters, core->inputs, core->staticTorqueLine, profile);
  if (run.setUp) run.setUp(*core);
  return core;
}

// The cores of a sweep, prepared; a refused preparation is the run's result at
// once, the others are left for a calculation (their result stays empty).
struct PreparedSweep {
  std::vector<std::unique_ptr<DriveCore>> cores;
  std::vector<FinishedRun> results;
  std::vector<DriveCore*> toCalculate;
  std::vector<std::size_t> calculatedIndex;  // which run each of toCalculate is
};

inline PreparedSweep prepareSweep(const DriveProfile& profile, const std::vector<LaneRun>& runs) {
  PreparedSweep sweep;
  sweep.results.resize(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    sweep.cores.push_back(laneCore(profile, runs[i]));
    DriveCore& core = *sweep.cores.back();
    try {
      core.parameters.initialStateEntered = false;
      const Preparation prepared = prepareCalculation(core);
      if (prepared != Preparation::go) {
        sweep.results[i] = refusedRun(0, refusalMessage(core, prepared));
        continue;
      }
    } catch (const RuntimeError& e) {
      sweep.results[i] = refusedRun(e.number(), runtimeErrorMessage(e.number()));
      continue;
    }
    sweep.toCalculate.push_back(&core);
    sweep.calculatedIndex.push_back(i);
  }
  return sweep;
}

}  // namespace edrive::testing
