// Sweeps of the example at h = 0.00002 s on one core: the scalar model one run at a
// time (the batch's calculation as it has always been) against the lane kernels of
// each instruction set and width. per_run_step is the time of the sweep over
// the passes of all its runs. Cycle counters are reported too where the machine
// gives them (--benchmark_perf_counters=CYCLES).
//
//   build/bench/lane_sweep_bench                           # per run-step, 32 runs of 0.5 s
//   build/bench/lane_sweep_bench --benchmark_filter=whole  # 240 runs of the whole 21 s, and a single run

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "lanes/lane_path.h"
#include "lanes/unattended_runs.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_drive_profile.h"
#include "series/model/series_entries.h"
#include "series/model/series_drive_profile.h"
#include "support/lane_programs.h"

namespace edrive {
namespace {

using testing::LaneRun;

// `count` runs of the example at h = 0.00002 s, each with its own static torque, so
// that the runs switch stages at their own times; `Tpp` 0 keeps the example's.
std::vector<LaneRun> seriesSweep(int count, double Tpp) {
  std::vector<LaneRun> runs;
  for (int i = 0; i < count; ++i) {
    LaneRun run;
    run.entries = {{seriesEntry::integrationStep, 0.00002}, {seriesEntry::staticTorque, 50.0 + i}};
    if (Tpp > 0) run.entries.emplace_back(seriesEntry::transientTime, Tpp);
    runs.push_back(run);
  }
  return runs;
}

std::vector<LaneRun> separateSweep(int count, double Tpp) {
  std::vector<LaneRun> runs;
  for (int i = 0; i < count; ++i) {
    LaneRun run;
    run.entries = {{separateEntry::integrationStep, 0.00002}, {separateEntry::staticTorque, 4.0 + 0.1 * i}};
    if (Tpp > 0) run.entries.emplace_back(separateEntry::transientTime, Tpp);
    runs.push_back(run);
  }
  return runs;
}

void sweep(benchmark::State& bench, const DriveProfile& profile, const std::vector<LaneRun>& runs, LaneKernel kernel) {
  if (kernel.path != LanePath::scalar && machineLanePath() < kernel.path) {
    bench.SkipWithError("this processor lacks the instruction set");
    return;
  }
  double passes = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    testing::PreparedSweep prepared = testing::prepareSweep(profile, runs);
    bench.ResumeTiming();
    benchmark::DoNotOptimize(calculateUnattendedRuns(prepared.toCalculate, kernel));
    bench.PauseTiming();
    for (const DriveCore* p : prepared.toCalculate) passes += std::round(p->simulation.t / p->simulation.bases.h);
    bench.ResumeTiming();
  }
  bench.counters["per_run_step"] =
      benchmark::Counter(passes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench.counters["runs"] = static_cast<double>(runs.size());
}

const std::vector<LaneKernel> kernels = {{LanePath::scalar, 1}, {LanePath::oneLane, 1}, {LanePath::avx2, 4}, {LanePath::avx2, 8},
                                         {LanePath::avx512, 8}, {LanePath::avx512, 16}};

std::string name(const char* what, LaneKernel k) {
  return std::string(what) + "/" + std::string(lanePathName(k.path)) + "x" + std::to_string(k.lanes);
}

// The per-path kernel a 240-run sweep takes, as the batch would choose it.
const std::vector<LanePath> paths = {LanePath::scalar, LanePath::avx2, LanePath::avx512};

[[maybe_unused]] const bool registered = [] {
  for (LaneKernel k : kernels) {
    benchmark::RegisterBenchmark(name("seriesPerRunStep", k).c_str(), [k](benchmark::State& b) {
      sweep(b, seriesDriveProfile(), seriesSweep(32, 0.5), k);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(name("separatePerRunStep", k).c_str(), [k](benchmark::State& b) {
      sweep(b, separateDriveProfile(), separateSweep(32, 0.5), k);
    })->Unit(benchmark::kMillisecond);
  }
  // A single run of the example to its end, as --batch makes it: the scalar model,
  // and the one-lane kernel.
  for (LaneKernel k : {LaneKernel{LanePath::scalar, 1}, LaneKernel{LanePath::oneLane, 1}}) {
    benchmark::RegisterBenchmark(name("wholeSeriesRun", k).c_str(), [k](benchmark::State& b) {
      sweep(b, seriesDriveProfile(), seriesSweep(1, 0), k);
    })->Unit(benchmark::kMillisecond);
  }
  for (LanePath path : paths) {
    const LaneKernel k = kernelFor(path, 240);
    benchmark::RegisterBenchmark(name("wholeSeriesSweep240", k).c_str(), [k](benchmark::State& b) {
      sweep(b, seriesDriveProfile(), seriesSweep(240, 0), k);
    })->Unit(benchmark::kSecond)->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace edrive
BENCHMARK_MAIN();
