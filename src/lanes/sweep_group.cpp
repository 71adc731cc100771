#include "lanes/sweep_group.h"

#include "engine/prepare_calculation.h"
#include "engine/refusal_text.h"
#include "engine/unattended_run.h"
#include "lanes/unattended_runs.h"
#include "text/runtime_error.h"

namespace edrive {

CalculatedGroup calculateGroup(std::size_t count, const MakeRunCore& makeCore, LaneKernel kernel) {
  CalculatedGroup group;
  group.runs.resize(count);
  std::vector<DriveCore*> prepared;
  std::vector<std::size_t> preparedIndex;
  for (std::size_t k = 0; k < count; ++k) {
    group.cores.push_back(makeCore(k));
    DriveCore& core = *group.cores.back();
    try {
      core.parameters.initialStateEntered = false;
      const Preparation preparation = prepareCalculation(core);
      if (preparation != Preparation::go) {
        group.runs[k] = refusedRun(0, refusalMessage(core, preparation));
        continue;
      }
    } catch (const RuntimeError& e) {
      group.runs[k] = refusedRun(e.number(), runtimeErrorMessage(e.number()));
      continue;
    }
    prepared.push_back(&core);
    preparedIndex.push_back(k);
  }
  std::vector<FinishedRun> calculated = calculateUnattendedRuns(prepared, kernel);
  for (std::size_t j = 0; j < calculated.size(); ++j) {
    const std::size_t k = preparedIndex[j];
    group.runs[k] = std::move(calculated[j]);
    // A run-time error in a lane leaves no state to record what was calculated up
    // to it: that run is made again alone, on the scalar model, for its record.
    if (group.runs[k].outcome == Outcome::refused) {
      group.cores[k] = makeCore(k);
      group.runs[k] = calculateUnattended(*group.cores[k]);
    }
  }
  return group;
}

}  // namespace edrive
