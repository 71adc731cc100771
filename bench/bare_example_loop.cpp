// The yardstick of the batch benchmark: tulem-98's example set calculated by a bare
// loop of its drive model (stage logic, step, figures) and nothing else: no samples,
// no checks, no result files. Prints a checksum so that nothing is left out.
//
//   bare_example_loop [h]      h: the integration step, default that of the example set

#include <cstdio>
#include <cstdlib>

#include "program/drive_parameters.h"
#include "program/parameter_set.h"
#include "program/simulation_state.h"
#include "series/model/series_entries.h"
#include "series/model/series_drive_profile.h"

namespace {

struct GoOn final : edrive::StageEvents {
  void onStageSwitch() override {}
};

}  // namespace

int main(int argc, char** argv) {
  using namespace edrive;
  const DriveProfile& profile = seriesDriveProfile();
  DriveParameters parameters;
  ModelInputs inputs;
  RunSettings run;
  initialiseDriveParameters(parameters, inputs, run, profile);
  TextView line = profile.activeTorqueLine;
  loadExampleSet(parameters, inputs, line, profile);
  if (argc > 1) parameters.entry[seriesEntry::integrationStep] = std::atof(argv[1]);

  SimulationState s(profile.sampleColumns);
  auto model = profile.makeModel(parameters, inputs, s);
  if (model->prepare() != Preparation::go) return 1;
  const double Tpp = parameters.entry[seriesEntry::transientTime];
  GoOn events;
  long steps = 0;
  while (s.t < 1.05 * Tpp) {
    model->advanceStage(events);
    model->integrateStep();
    model->accumulateFigures();
    ++steps;
  }
  std::printf("%ld steps, W2 %.17g\n", steps, s.y[4]);
  return 0;
}
