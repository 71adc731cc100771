// The yardstick of the batch benchmark: tulem-98's example set calculated by one
// plain function, the series model's equations written out in the model's order of
// operations (stage logic, the four evaluations of the classical Runge–Kutta step
// with the flux search, the figures) and nothing else: no calls, no checks, no
// samples, no result files. Only the constants are prepared by the program's own
// preparation. Prints a checksum so that nothing is left out; `--model` runs the
// model's own step functions instead, and both print the same digits.
//
//   bare_example_loop [--model] [h]   h: the integration step, default that of the example set

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bare_loops.h"
#include "series/model/series_drive_profile.h"

namespace {

using namespace edrive;

struct PlainRun {
  long steps = 0;
  double y[5] = {};
  RunFigures figures;
};

PlainRun plainSeriesRun(const SeriesMotorModel& m, double end) {
  const SeriesCoefficients& c = m.coefficients;
  const SeriesStageData& s = m.stages;
  const MagnetizationCurve& curve = m.curve;
  const int n = curve.n;
  int segment = curve.k;
  int stage = m.state.stage;
  double t = m.state.t;
  double y[5];
  for (int i = 0; i < 5; ++i) y[i] = m.state.y[static_cast<std::size_t>(i)];
  double R = m.state.R;
  RunFigures f = m.state.figures;
  double flux = 0.0, M = 0.0, Mc = 0.0, dM = 0.0, Mpc = 0.0, Ia = 0.0;
  long steps = 0;
  // The step's fractions are the same every step.
  const double h = c.h;
  const double nodes[4] = {0.0, h / 2, h / 2, h};
  const double weights[4] = {h / 6, h / 3, h / 3, h / 6};
  const double advance[3] = {h / 2, h / 2, h};

  while (t < end) {
    // Stage logic.
    const bool byTime = s.switchingControl == SwitchingControl::ByTime;
    switch (stage) {
      case 1:
        R = s.R1;
        if (byTime ? t >= s.t1 : y[1] >= s.w1) stage = 2;
        break;
      case 2:
        R = s.R2;
        if (s.R2 == s.Rya) break;
        if (byTime ? t - s.t1 >= s.t2 : y[1] >= s.w2) stage = 3;
        break;
      case 3:
        R = s.R3;
        if (s.R3 == s.Rya) break;
        if (byTime ? t - s.t1 - s.t2 >= s.t3 : y[1] >= s.w3) stage = 4;
        break;
      case 4:
        R = s.Rya;
        break;
      case 5:
        R = s.Rt;
        break;
      default:
        break;
    }

    // The step.
    const double t0 = t;
    double Y0[5], Y[5], S[5];
    for (int i = 0; i < 5; ++i) Y0[i] = Y[i] = S[i] = y[i];
    for (int k = 0; k < 4; ++k) {
      t = t0 + nodes[k];
      const double I = Y[0], W1 = Y[1], M12 = Y[3], W2 = Y[4];
      Ia = c.fluxMode == FluxMode::ExcitationCurrent ? c.Ivozb : std::fabs(I);
      if (Ia < curve.X[1] || n < 1) {
        flux = curve.F1;
      } else {
        int j = segment;
        if (j > n) j = n;
        if (j < 1) j = 1;
        for (;;) {
          if (curve.X[static_cast<std::size_t>(j)] > Ia) {
            j = j - 1;
            if (j < 1) {
              j = 1;
              break;
            }
            continue;
          }
          if (j == n || curve.X[static_cast<std::size_t>(j + 1)] >= Ia) break;
          j = j + 1;
        }
        segment = j;
        const std::size_t u = static_cast<std::size_t>(j);
        const double w = j == n ? curve.A[static_cast<std::size_t>(n)] : curve.A[u] + curve.C[u] * (Ia - curve.X[u]);
        flux = (1.0 - Ia * curve.Rya) / ((1.0 - curve.Rya) * w);
      }
      M = flux * I;
      const double sign = W2 > 0.0 ? 1.0 : W2 < 0.0 ? -1.0 : 0.0;
      Mc = c.reactiveLoad ? std::fabs(c.Mc) * sign : c.Mc;
      if (c.brakingMode == BrakingMode::Start) {
        const double dMp = (Mc - c.Mxx) * (1.0 - c.eta);
        dM = c.Mxx + dMp;
        Mpc = Mc - dM;
      } else {
        const double dMp = (Mc + c.Mxx) * (1.0 - c.eta) / c.eta;
        dM = c.Mxx + dMp;
        Mpc = Mc + dM;
      }
      double F[5];
      F[0] = (c.U - flux * W1 - R * I) / (c.Rya * c.Tya);
      F[2] = W2 / c.TL;
      if (c.Tc != 0.0) {
        F[1] = (M - M12 - dM) / c.Tdv;
        F[3] = (W1 - W2) / c.Tc;
        F[4] = (M12 - Mpc) / c.Tro;
      } else {
        F[1] = (M - Mc) / (c.Tdv + c.Tro);
        F[3] = 0.0;
        F[4] = F[1];
      }
#pragma GCC unroll 5
      for (int i = 0; i < 5; ++i) S[i] = S[i] + weights[k] * F[i];
      if (k < 3) {
#pragma GCC unroll 5
        for (int i = 0; i < 5; ++i) Y[i] = Y0[i] + advance[k] * F[i];
      }
    }
    for (int i = 0; i < 5; ++i) y[i] = S[i];

    // The figures.
    const double I = y[0], W2 = y[4];
    const double M12e = c.Tc != 0.0 ? y[3] : c.Tro * (M - Mc) / (c.Tro + c.Tdv) + Mpc;
    f.mechanicalEnergy = f.mechanicalEnergy + M12e * W2 * c.h * c.Mn * c.Wn;
    if (c.U != 0.0)
      f.electricalEnergy = f.electricalEnergy + c.U * I * c.h * c.Un * c.In;
    else
      f.electricalEnergy = f.electricalEnergy + effectiveExcitation(c) * c.h * c.Un * c.In;
    f.efficiency = c.brakingMode == BrakingMode::Start && c.U != 0.0 ? Mpc * W2 / (I * c.U) : 0.0;
    if (f.efficiency < 0.0) f.efficiency = 0.0;
    const double Iamp = I * c.In;
    f.currentSquaredTime = f.currentSquaredTime + Iamp * Iamp * c.h;
    if (R != c.Rya) f.addedResistanceCurrentSquaredTime = f.currentSquaredTime;
    ++steps;
  }

  PlainRun run;
  run.steps = steps;
  for (int i = 0; i < 5; ++i) run.y[i] = y[i];
  run.figures = f;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int a = 1;
  const bool modelSteps = a < argc && std::strcmp(argv[a], "--model") == 0;
  if (modelSteps) ++a;
  const DriveProfile& profile = seriesDriveProfile();
  bench::ExampleSet example = a < argc ? bench::ExampleSet(profile, seriesEntry::integrationStep, std::atof(argv[a]))
                                       : bench::ExampleSet(profile);
  SeriesMotorModel m = bench::preparedSeriesModel(example);
  const double end = 1.05 * example.parameters.entry[seriesEntry::transientTime];

  PlainRun run;
  if (modelSteps) {
    run.steps = bench::bareSeriesRun(m, end);
    for (std::size_t i = 0; i < 5; ++i) run.y[i] = m.state.y[i];
    run.figures = m.state.figures;
  } else {
    run = plainSeriesRun(m, end);
  }
  std::printf("%ld steps, W2 %.17g, I %.17g, energy %.17g\n", run.steps, run.y[4], run.y[0],
              run.figures.electricalEnergy);
  return 0;
}
