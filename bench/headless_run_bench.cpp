// A whole headless calculation of each program's example set, as a scripted user
// makes it: the parameter menu, F4, Esc, the run with its live graph (or the
// numeric view) and its stage pauses, to the result view. Beside it, a bare loop
// of the same model's own steps for the same number of passes, with no platform,
// no screen, no samples and no checks around them. items_per_second is loop passes
// per second in both, so the two rates compare directly; "passes" is the count of
// one calculation.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bare_loops.h"
#include "separate/model/separate_entries.h"
#include "series/model/series_entries.h"
#include "series/model/series_preparation.h"
#include "program/parameter_set.h"
#include "separate/model/separate_figures.h"
#include "separate/model/separate_preparation.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/screens/separate_profile.h"
#include "separate/model/separate_stages.h"
#include "separate/model/separate_step.h"
#include "series/model/series_model_setup.h"
#include "series/model/series_motor_model.h"
#include "series/model/series_drive_profile.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"
#include "shell/main_loop.h"
#include "support/headless_rig.h"
#include "backends/options.h"

namespace edrive {
namespace {

// The passes of one calculation: the loop runs while t < 1.05·Tпп, one step each.
long passesOf(const SimulationState& s) { return static_cast<long>(s.t / s.bases.h + 0.5); }

// A fresh program on the headless platform, from its first parameter menu on, as
// the shell's main loop runs it; the script ends in the result view (or, in the
// numeric view, at the wait after the run).
void headlessCalculation(benchmark::State& bench, const ProgramProfile& profile, const std::string& script) {
  long passes = 0;
  for (auto _ : bench) {
    HeadlessRig rig(script);
    DriveProgram program(rig.platform, profile);
    rig.run([&] {
      bindExitQuestion(program);
      runMainLoop(program);
    });
    passes = passesOf(program.core.simulation);
    benchmark::DoNotOptimize(program.core.simulation.samples);
  }
  bench.SetItemsProcessed(bench.iterations() * passes);
  bench.counters["passes"] = static_cast<double>(passes);
}

// tulem-98: two stage pauses (15 and 30 rad/s), 10501 passes to t ≥ 21 s.
void tulemHeadlessGraph(benchmark::State& bench) {
  headlessCalculation(bench, seriesProfile(), "F4 Esc x x");
}
void tulemHeadlessNumeric(benchmark::State& bench) {
  headlessCalculation(bench, seriesProfile(), "F4 Esc ~50 F8 x x");
}
BENCHMARK(tulemHeadlessGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(tulemHeadlessNumeric)->Unit(benchmark::kMillisecond);

// kasin-98: three stage pauses, 10501 passes to t ≥ 10.5 s.
void kasinHeadlessGraph(benchmark::State& bench) {
  headlessCalculation(bench, separateProfile(), "F4 Esc x x x");
}
void kasinHeadlessNumeric(benchmark::State& bench) {
  headlessCalculation(bench, separateProfile(), "F4 Esc ~50 F8 x x x");
}
BENCHMARK(kasinHeadlessGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(kasinHeadlessNumeric)->Unit(benchmark::kMillisecond);

using bench::ExampleSet;

// The series model prepared as the run preparation does, stepped from rest to the end
// of the axis.
void tulemBareLoop(benchmark::State& bench) {
  ExampleSet example(seriesDriveProfile());
  const SeriesMotorModel start = bench::preparedSeriesModel(example);
  const double end = 1.05 * example.parameters.entry[seriesEntry::transientTime];
  long passes = 0;
  for (auto _ : bench) {
    SeriesMotorModel m = start;
    passes = bench::bareSeriesRun(m, end);
    benchmark::DoNotOptimize(m.state);
  }
  bench.SetItemsProcessed(bench.iterations() * passes);
  bench.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(tulemBareLoop)->Unit(benchmark::kMillisecond);

// The separately excited model prepared and restarted as kasin-98's run does, its
// three steps called directly from rest to the end of the axis.
void kasinBareLoop(benchmark::State& bench) {
  const ExampleSet example(separateDriveProfile());
  SeparateMotorModel start;
  (void)prepareSeparateModel(example.parameters, start);
  const double end = 1.05 * example.parameters.entry[separateEntry::transientTime];
  long passes = 0;
  for (auto _ : bench) {
    SeparateVector y{};
    RunFigures figures;
    passes = bench::bareSeparateRun(start, example.inputs, example.parameters.switchingControl, end, y, figures);
    benchmark::DoNotOptimize(y.data());
    benchmark::DoNotOptimize(figures);
  }
  bench.SetItemsProcessed(bench.iterations() * passes);
  bench.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(kasinBareLoop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace edrive

BENCHMARK_MAIN();
