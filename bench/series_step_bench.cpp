// One pass of the series drive model as the run loop makes it (stage logic, RK4
// step, figures), beside a bare loop of the same arithmetic on raw doubles: no
// checks, no interface, the flux table searched the same way. items_per_second is
// integration steps per second.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "series/model/series_drive_model.h"
#include "series/model/series_entries.h"
#include "series/model/series_preparation.h"
#include "series/model/series_model_setup.h"
#include "series/model/series_motor_model.h"
#include "series/model/series_drive_profile.h"

namespace edrive {
namespace {

// The two kind entries are set before the example set is written over them, so a value the set
// gives for either entry wins.
DriveParameters exampleParameters() {
  DriveParameters p;
  p.entry[seriesEntry::loadKind] = 1;
  p.entry[seriesEntry::switchingControl] = 1;
  for (const ExampleValue& v : seriesDriveProfile().exampleSet) p.entry[static_cast<std::size_t>(v.entry)] = v.value;
  return p;
}

// The example set (F4) in start mode, prepared as a run preparation does.
SeriesMotorModel exampleModel() {
  DriveParameters p = exampleParameters();
  SeriesMotorModel m;
  // Kt only takes the preparation's last result; nothing here uses it.
  double Kt = 0.0;
  (void)prepareSeriesConstants(m, p, ModelInputs{}, Kt);
  return m;
}

// The empty handler keeps a stage switch from adding work of its own to the measured pass.
struct NoPause final : StageEvents {
  void onStageSwitch() override {}
};

// tulem-98's drive model as the run loop calls it, on a simulation state of its own.
void modelStep(benchmark::State& bench) {
  DriveParameters parameters = exampleParameters();
  ModelInputs inputs;
  SimulationState simulation;
  SeriesDriveModel drive(parameters, inputs, simulation);
  (void)drive.prepare();
  // The loop calls through the base type, as a caller that knows only the interface would. State
  // carries over from one iteration to the next, so a long measurement is mostly passes made after
  // the start-up.
  DriveModel& model = drive;
  NoPause events;
  for (auto _ : bench) {
    model.advanceStage(events);
    model.integrateStep();
    model.accumulateFigures();
    benchmark::DoNotOptimize(simulation.y);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(modelStep);

// The same pass as straight-line code over plain arrays.
struct Bare {
  // Nodes are counted from 1, so element 0 takes no part in the search and 21 places hold up to 20
  // nodes.
  double X[21], A[21], C[21], F1, Rya;
  int n, k = 1;
  double Mc, Mxx, eta, Tdv, Tc, Tro, Tya, TL, h, U, Un, In, Mn, Wn;
  double R1, R2, R3, w1, w2, w3;
  int stage = 1;
  double R = 0, t = 0;
  double y[5] = {};
  double M = 0, Mcs = 0, dM = 0, Mpc = 0;
  double Afig = 0, P = 0, eff = 0, Ikvt = 0, IkvR = 0;

  // The search starts from segment k, where the last call ended, since the current moves little
  // between calls. From k = 3, a current between X[5] and X[6] moves j to 4, then 5, and stops
  // there. A current equal to X[j + 1] stays in segment j.
  double flux(double Ia) {
    if (Ia < X[1]) return F1;
    int j = k;
    for (;;) {
      if (X[j] > Ia) {
        if (--j < 1) {
          j = 1;
          break;
        }
        continue;
      }
      if (j == n || X[j + 1] >= Ia) break;
      ++j;
    }
    k = j;
    // The last node has no segment after it, so the curve is held at A[n] beyond it. In the return
    // value the resistance terms cancel at Ia = 1, leaving 1 / w.
    const double w = j == n ? A[n] : A[j] + C[j] * (Ia - X[j]);
    return (1 - Ia * Rya) / ((1 - Rya) * w);
  }
  void derivatives(const double* v, double* d) {
    // The curve is searched by the size of the current; the sign comes back in M through v[0].
    const double F = flux(std::fabs(v[0]));
    M = F * v[0];
    Mcs = Mc;
    // With Mc = 1, Mxx = 0.1 and eta = 0.9, dM is 0.1 + 0.9 · 0.1 = 0.19 and Mpc is 0.81.
    dM = Mxx + (Mcs - Mxx) * (1 - eta);
    Mpc = Mcs - dM;
    d[0] = (U - F * v[1] - R * v[0]) / (Rya * Tya);
    d[1] = (M - v[3] - dM) / Tdv;
    d[2] = v[4] / TL;
    d[3] = (v[1] - v[4]) / Tc;
    d[4] = (v[3] - Mpc) / Tro;
  }
  void pass() {
    // R is taken before the speed test, so a switch acts from the next pass, and a pass moves on
    // by one stage at most.
    if (stage == 1) {
      R = R1;
      if (y[1] >= w1) stage = 2;
    } else if (stage == 2) {
      R = R2;
      if (y[1] >= w2) stage = 3;
    } else if (stage == 3) {
      R = R3;
      if (y[1] >= w3) stage = 4;
    } else {
      R = Rya;
    }
    const double c[4] = {0, h / 2, h / 2, h}, b[4] = {h / 6, h / 3, h / 3, h / 6}, a[3] = {h / 2, h / 2, h};
    double Y0[5], Y[5], S[5], F[5];
    for (int i = 0; i < 5; ++i) Y0[i] = Y[i] = S[i] = y[i];
    const double t0 = t;
    for (int s = 0; s < 4; ++s) {
      // The derivatives do not read t; the last c is h, so t ends the loop one full step on.
      t = t0 + c[s];
      derivatives(Y, F);
      for (int i = 0; i < 5; ++i) {
        S[i] = S[i] + b[s] * F[i];
        // The fourth evaluation has no point after it, hence the bound on a[s].
        if (s < 3) Y[i] = Y0[i] + a[s] * F[i];
      }
    }
    for (int i = 0; i < 5; ++i) y[i] = S[i];
    Afig = Afig + y[3] * y[4] * h * Mn * Wn;
    P = P + U * y[0] * h * Un * In;
    // Mpc is left from the fourth evaluation, while y is already the finished step.
    eff = Mpc * y[4] / (y[0] * U);
    if (eff < 0) eff = 0;
    Ikvt = Ikvt + (y[0] * In) * (y[0] * In) * h;
    // IkvR follows Ikvt while a starting resistance is in circuit and then keeps its last value.
    // The exact comparison works because the final stage assigns Rya itself.
    if (R != Rya) IkvR = Ikvt;
  }
};

Bare bareExample() {
  const SeriesMotorModel m = exampleModel();
  Bare b{};
  for (int i = 0; i <= 20; ++i) {
    b.X[i] = m.curve.X[static_cast<std::size_t>(i)];
    b.A[i] = m.curve.A[static_cast<std::size_t>(i)];
    b.C[i] = m.curve.C[static_cast<std::size_t>(i)];
  }
  b.n = m.curve.n;
  b.k = 1;
  b.F1 = m.curve.F1;
  const SeriesCoefficients& c = m.coefficients;
  b.Rya = c.Rya;
  b.Mc = c.Mc;
  b.Mxx = c.Mxx;
  b.eta = c.eta;
  b.Tdv = c.Tdv;
  b.Tc = c.Tc;
  b.Tro = c.Tro;
  b.Tya = c.Tya;
  b.TL = c.TL;
  b.h = c.h;
  b.U = c.U;
  b.Un = c.Un;
  b.In = c.In;
  b.Mn = c.Mn;
  b.Wn = c.Wn;
  b.R1 = m.stages.R1;
  b.R2 = m.stages.R2;
  b.R3 = m.stages.R3;
  b.w1 = m.stages.w1;
  b.w2 = m.stages.w2;
  b.w3 = m.stages.w3;
  b.stage = 1;
  return b;
}

void bareStep(benchmark::State& bench) {
  Bare b = bareExample();
  for (auto _ : bench) {
    b.pass();
    benchmark::DoNotOptimize(b.y);
    benchmark::DoNotOptimize(b.Ikvt);
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(bareStep);

// Both over one whole example run (10501 passes to t ≥ 1.05·Tпп), from rest.
void modelRun(benchmark::State& bench) {
  const SeriesMotorModel start = exampleModel();
  NoPause events;
  for (auto _ : bench) {
    // Each run starts from a fresh copy, so preparation stays outside the timing and the copy is
    // inside it.
    SeriesMotorModel m = start;
    while (m.state.t < 21.0) {
      advanceStage(m.state, m.stages, events);
      integrateStep(m.state, m.coefficients, m.curve);
      accumulateFigures(m.state, m.coefficients);
    }
    benchmark::DoNotOptimize(m.state);
  }
  // The pass count is written in, not counted: a change of the example's step or of the 21.0 limit
  // needs a new number here and in bareRun.
  bench.SetItemsProcessed(bench.iterations() * 10501);
}
BENCHMARK(modelRun)->Unit(benchmark::kMillisecond);

void bareRun(benchmark::State& bench) {
  const Bare start = bareExample();
  for (auto _ : bench) {
    Bare b = start;
    while (b.t < 21.0) b.pass();
    benchmark::DoNotOptimize(b.y);
  }
  bench.SetItemsProcessed(bench.iterations() * 10501);
}
BENCHMARK(bareRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace edrive

BENCHMARK_MAIN();
