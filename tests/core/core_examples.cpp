// Both programs' example sets calculated through the core alone, without a
// platform, screens or GoogleTest: the figures must be those the programs write
// for the same sets (`--batch --example --results`), to the last digit.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prepare_calculation.h"
#include "engine/run_record.h"
#include "engine/unattended_run.h"
#include "program/drive_core.h"
#include "program/parameter_set.h"
#include "separate/model/separate_drive_profile.h"
#include "series/model/series_drive_profile.h"

namespace {

using namespace edrive;

int failures = 0;

void check(bool ok, std::string_view program, std::string_view what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL %.*s: %.*s\n", static_cast<int>(program.size()), program.data(), static_cast<int>(what.size()),
              what.data());
}

void checkEqual(double got, double expected, std::string_view program, std::string_view what) {
  if (got == expected) return;
  ++failures;
  std::printf("FAIL %.*s: %.*s is %.17g, expected %.17g\n", static_cast<int>(program.size()), program.data(),
              static_cast<int>(what.size()), what.data(), got, expected);
}

struct Example {
  const DriveProfile& (*profile)();
  const char* program;
  double endTime;
  std::vector<double> switchTimes;
  double peakCurrent, mechanicalEnergy, electricalEnergy, efficiency, currentSquaredTime, addedResistance;
  std::size_t sampleRows;  // the axis's start at t = 0, then the graph's samples
  std::vector<std::string> columns;
};

const Example examples[] = {
    {&seriesDriveProfile, "tulem-98", 21.00199999999924, {0.5360000000000004, 1.1340000000000008},
     236.41274018532349, 141922.4239690733, 372714.00152429513, 0.4779893545653339, 153731.17462304753,
     153731.17462304753, 527, {"t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L"}},
    {&separateDriveProfile, "kasin-98", 10.50099999999962, {1.0759999999999923, 1.7099999999999225, 1.985999999999892},
     20.496108011800953, 20560.599303405095, 26933.645876379487, 0.9007870652835989, 1468.768537679434,
     448.4515154623385, 527, {"t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L", "F"}},
};

void exampleSetOn(DriveCore& core) {
  loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
}

// The whole run in one call, as a batch or a Python module makes it.
void wholeRun(const Example& e) {
  DriveCore core(e.profile());
  exampleSetOn(core);
  const FinishedRun run = calculateUnattended(core);
  const record::RunRecord r = makeRunRecord(core, run, "2024-05-03T10:20:30");
  check(r.outcome == Outcome::completed, e.program, "the example completes");
  check(r.program == e.program, e.program, "the record names its program");
  checkEqual(r.endTime, e.endTime, e.program, "end time");
  check(r.switchTimes.size() == e.switchTimes.size(), e.program, "number of stage switches");
  for (std::size_t k = 0; k < r.switchTimes.size() && k < e.switchTimes.size(); ++k)
    checkEqual(r.switchTimes[k], e.switchTimes[k], e.program, "switch time");
  checkEqual(r.peakCurrent, e.peakCurrent, e.program, "peak current");
  checkEqual(r.mechanicalEnergy, e.mechanicalEnergy, e.program, "mechanical energy");
  checkEqual(r.electricalEnergy, e.electricalEnergy, e.program, "electrical energy");
  checkEqual(r.efficiency, e.efficiency, e.program, "efficiency");
  checkEqual(r.currentSquaredTime, e.currentSquaredTime, e.program, "current squared time");
  checkEqual(r.addedResistanceCurrentSquaredTime, e.addedResistance, e.program, "the same with added resistance");
  check(r.samples.columns == e.columns, e.program, "sample columns");
  check(r.samples.rowCount() == e.sampleRows, e.program, "sample rows");
  check(r.entries.size() == static_cast<std::size_t>(core.drive.entryCount) + core.drive.runModes.fields.size(),
        e.program, "one entry a field, then the run's settings");

  // The one-call form on a core of its own gives the same record.
  DriveCore base(e.profile());
  exampleSetOn(base);
  const record::RunRecord again =
      runUnattended(base.drive, base.parameters, base.inputs, base.staticTorqueLine, "2024-05-03T10:20:30");
  check(again.samples.values == r.samples.values, e.program, "runUnattended gives the same samples");
  checkEqual(again.currentSquaredTime, r.currentSquaredTime, e.program, "runUnattended's figures");
}

// Step by step, as a co-simulation unit drives the model: the same figures at the
// same end of the axis, since the figures do not depend on the samples.
void stepByStep(const Example& e) {
  DriveCore core(e.profile());
  exampleSetOn(core);
  core.parameters.initialStateEntered = false;
  check(prepareCalculation(core) == Preparation::go, e.program, "the example is accepted");
  NoStageEvents events;
  DriveModel& model = *core.model;
  while (core.simulation.t < 1.05 * core.simulation.bases.Tpp) {
    model.advanceStage(events);
    model.integrateStep();
    model.accumulateFigures();
  }
  checkEqual(model.readings().t, e.endTime, e.program, "stepped end time");
  checkEqual(core.simulation.figures.mechanicalEnergy, e.mechanicalEnergy, e.program, "stepped mechanical energy");
  checkEqual(core.simulation.figures.currentSquaredTime, e.currentSquaredTime, e.program,
             "stepped current squared time");
}

// An empty set is refused with the entry that is missing, and nothing is calculated.
void refusal(const Example& e) {
  DriveCore core(e.profile());
  const record::RunRecord r = makeRunRecord(core, calculateUnattended(core), "");
  check(r.outcome == Outcome::refused, e.program, "an empty set is refused");
  check(r.message.find("(entry 1 ") != std::string::npos, e.program, "the refusal names entry 1");
  check(r.samples.rowCount() == 0 && r.samples.columns == e.columns, e.program, "a refused run has no samples");
}

}  // namespace

int main() {
  for (const Example& e : examples) {
    wholeRun(e);
    stepByStep(e);
    refusal(e);
  }
  if (failures == 0) std::printf("core examples: both programs as their batch runs calculate them\n");
  return failures == 0 ? 0 : 1;
}
