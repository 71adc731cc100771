// The example run of tulem-98 through its co-simulation unit, as an importer steps
// it: one communication step a model step, with the outputs read after each, and
// the whole run in one communication step; beside the model's own passes of the
// same run. items_per_second is integration steps per second.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fmu/drive_unit.h"
#include "fmu/menu_entry_texts.h"
#include "interactive/drive_program.h"
#include "series/model/series_drive_model.h"
#include "series/model/series_entries.h"
#include "series/model/series_drive_profile.h"
#include "series/screens/series_profile.h"

namespace edrive {
namespace {

constexpr long examplePasses = 10501;  // 1.05·Tпп / h, the batch run's passes

// The entries' menu texts, which the built unit carries as data, taken here from
// the menu once.
std::span<const std::string_view> entryTexts() {
  static const std::array<std::string, maxEntryCount + 1> texts = fmu::menuEntryTexts(seriesProfile());
  static const std::vector<std::string_view> views(texts.begin(), texts.end());
  return views;
}

std::unique_ptr<fmu::DriveUnit> startedUnit() {
  const fmi2CallbackFunctions none{};
  auto unit = std::make_unique<fmu::DriveUnit>(seriesDriveProfile(), entryTexts(), "bench", none, false);
  (void)unit->setupExperiment(0.0);
  (void)unit->enterInitialization();
  (void)unit->exitInitialization();
  return unit;
}

// The outputs an importer typically reads after a communication step.
constexpr std::array<fmi2ValueReference, 6> outputs = {401, 402, 403, 404, 405, 406};

void unitStepByStep(benchmark::State& bench) {
  for (auto _ : bench) {
    const auto unit = startedUnit();
    std::array<double, outputs.size()> values{};
    double t = 0.0;
    for (long k = 0; k < examplePasses; ++k, t += 0.002) {
      (void)unit->doStep(t, 0.002);
      (void)unit->getReal(outputs.data(), outputs.size(), values.data());
    }
    benchmark::DoNotOptimize(values);
  }
  bench.SetItemsProcessed(bench.iterations() * examplePasses);
}
BENCHMARK(unitStepByStep)->Unit(benchmark::kMillisecond);

void unitWholeRun(benchmark::State& bench) {
  for (auto _ : bench) {
    const auto unit = startedUnit();
    (void)unit->doStep(0.0, examplePasses * 0.002);
    std::array<double, outputs.size()> values{};
    (void)unit->getReal(outputs.data(), outputs.size(), values.data());
    benchmark::DoNotOptimize(values);
  }
  bench.SetItemsProcessed(bench.iterations() * examplePasses);
}
BENCHMARK(unitWholeRun)->Unit(benchmark::kMillisecond);

// What an instance costs before its first step: its description, a program state
// and the preparation.
void unitStart(benchmark::State& bench) {
  for (auto _ : bench) {
    const auto unit = startedUnit();
    benchmark::DoNotOptimize(unit.get());
  }
}
BENCHMARK(unitStart)->Unit(benchmark::kMillisecond);

struct NoPause final : StageEvents {
  void onStageSwitch() override {}
};

// The model's own passes of the same run: what the unit adds is the difference
// (its start, a whole program state made and prepared, is in its figures).
void modelPasses(benchmark::State& bench) {
  for (auto _ : bench) {
    DriveParameters parameters;
    for (const ExampleValue& v : seriesDriveProfile().exampleSet)
      parameters.entry[static_cast<std::size_t>(v.entry)] = v.value;
    parameters.entry[seriesEntry::loadKind] = 1;
    parameters.entry[seriesEntry::switchingControl] = 1;
    ModelInputs inputs;
    SimulationState simulation;
    SeriesDriveModel drive(parameters, inputs, simulation);
    (void)drive.prepare();
    DriveModel& model = drive;
    NoPause events;
    for (long k = 0; k < examplePasses; ++k) {
      model.advanceStage(events);
      model.integrateStep();
      model.accumulateFigures();
    }
    benchmark::DoNotOptimize(simulation.y);
  }
  bench.SetItemsProcessed(bench.iterations() * examplePasses);
}
BENCHMARK(modelPasses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace edrive
BENCHMARK_MAIN();
