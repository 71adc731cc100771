// One loop pass of the separately excited model (stage logic, RK4 step, figures),
// beside a bare loop of the same arithmetic on plain doubles with no checks and no
// structure around it. items_per_second is passes per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "program/drive_model.h"
#include "program/simulation_state.h"
#include "program/drive_parameters.h"
#include "program/drive_profile.h"
#include "separate/model/separate_entries.h"
#include "separate/model/separate_figures.h"
#include "separate/model/separate_preparation.h"
#include "separate/model/separate_drive_profile.h"
#include "separate/model/separate_stages.h"
#include "separate/model/separate_step.h"

namespace edrive {
namespace {

struct NoPause final : StageEvents {
  void onStageSwitch() override {}
};

// The example set; `weakening` switches by time with zero stage times, so that the
// field is weakened (towards iв.оп = 0.8) from the fifth pass and every derivative
// evaluation looks the field current up on the curve.
struct Drive {
  DriveParameters parameters;
  ModelInputs inputs;
  SeparateMotorModel model;
  double t = 0.0;
  SeparateVector y{};
  RunFigures figures;

  explicit Drive(bool weakening) {
    parameters.entry[separateEntry::loadKind] = 1;
    for (const ExampleValue& v : separateDriveProfile().exampleSet)
      parameters.entry[static_cast<std::size_t>(v.entry)] = v.value;
    if (weakening) {
      parameters.switchingControl = SwitchingControl::ByTime;
      parameters.entry[separateEntry::weakenedFieldCurrent] = 0.8;
    }
    prepareSeparateModel(parameters, model);
    restartSeparateModel(model, inputs, t, y);
    for (int n = 0; n < 10; ++n) pass();
  }
  void pass() {
    NoPause events;
    advanceStage(model, inputs, parameters.switchingControl, t, y, events);
    integrateStep(model, inputs, t, y);
    accumulateFigures(model, inputs, y, figures);
  }
};

void modelPass(benchmark::State& bench, bool weakening) {
  Drive d(weakening);
  for (auto _ : bench) {
    d.pass();
    benchmark::DoNotOptimize(d.y.data());
    benchmark::ClobberMemory();
  }
  bench.SetItemsProcessed(bench.iterations());
}
void separateModelPass(benchmark::State& bench) { modelPass(bench, false); }
void separateModelPassWeakening(benchmark::State& bench) { modelPass(bench, true); }
BENCHMARK(separateModelPass);
BENCHMARK(separateModelPassWeakening);

// The same pass written out bare for the example's rigid coupling, active load and
// start losses: the same operations in the same order, on a plain array.
struct Bare {
  double R, T, U = 1.0, Mc, Mxx, eta, Tdv, Tro, Kp, Tv, ivopInverse, h, Mn, W0, Un, In, Rd;
  bool weakening;
  // The curve, remembered segment included.
  std::array<double, 11> F{}, i{}, s{};
  int j = 1;
  double t = 0.0, M = 0.0, Mcs = 0.0, Mro = 0.0, A = 0.0, P = 0.0, eff = 0.0, Ikvt = 0.0, IkvR = 0.0;
  std::array<double, 6> y{};

  double lookup(double f) {
    for (;;) {
      if (F[j] > f) {
        if (--j < 1) {
          j = 1;
          break;
        }
        continue;
      }
      if (j >= 10 || F[j + 1] >= f) break;
      ++j;
    }
    return i[j] + s[j] * (f - F[j]);
  }
  void derivs(const std::array<double, 6>& x, std::array<double, 6>& d) {
    const double mc = Mc;
    const double dM = (mc - Mxx) * (1.0 - eta);
    const double mp = Mxx + dM;
    Mro = mc - mp;
    M = x[5] * x[0];
    d[0] = (U / R - x[1] * x[5] / R - x[0]) / T;
    const double dW = (M - mc) / (Tdv + Tro);
    d[1] = dW;
    d[2] = 0.0;
    d[3] = dW;
    d[4] = x[3] / Kp;
    d[5] = weakening ? (1.0 - lookup(std::min(x[5], 1.0)) * ivopInverse) / Tv : 0.0;
    Mcs = mc;
  }
  void pass() {
    const std::array<double, 6> y0 = y;
    std::array<double, 6> Y = y0, S = y0, d{};
    const double c[4] = {h / 2.0, h / 2.0, h, h / 2.0};
    for (int k = 0; k < 4; ++k) {
      derivs(Y, d);
      for (std::size_t v = 0; v < 6; ++v) {
        double e = d[v] * c[k];
        Y[v] = y0[v] + e;
        if (k == 1) e = e * 2.0;
        S[v] = S[v] + e / 3.0;
      }
    }
    y = S;
    t = t + h;
    const double transmitted = Tro * (M - Mcs) / (Tro + Tdv) + Mro;
    A = A + transmitted * y[3] * h * Mn * W0;
    P = P + U * y[0] * h * Un * In;
    eff = Mro / (y[0] * U) * y[3];
    if (eff < 0.0) eff = 0.0;
    const double inc = In * (y[0] * y[0] * h * In);
    Ikvt = Ikvt + inc;
    if (R != Rd) IkvR = IkvR + inc;
  }
};

void barePass(benchmark::State& bench, bool weakening) {
  Drive d(weakening);
  const SeparateCoefficients& k = d.model.k;
  Bare b{d.model.R, d.model.T, 1.0, k.Mc, k.Mxx, k.eta, k.Tdv, k.Tro, k.Kp, k.Tv, k.ivopInverse,
         k.h,       k.Mn,      k.W0, k.Un, k.In, k.Rd, weakening};
  for (std::size_t n = 1; n <= 10; ++n) {
    b.F[n] = d.model.curve.F[n];
    b.i[n] = d.model.curve.i[n];
    b.s[n] = d.model.curve.s[n];
  }
  b.y = d.y;
  b.t = d.t;
  for (auto _ : bench) {
    b.pass();
    benchmark::DoNotOptimize(b.y.data());
    benchmark::ClobberMemory();
  }
  bench.SetItemsProcessed(bench.iterations());
}
void bareLoopPass(benchmark::State& bench) { barePass(bench, false); }
void bareLoopPassWeakening(benchmark::State& bench) { barePass(bench, true); }
BENCHMARK(bareLoopPass);
BENCHMARK(bareLoopPassWeakening);

}  // namespace
}  // namespace edrive

BENCHMARK_MAIN();
