#pragma once

// The series motor's flux as a function of its magnetizing current, Ф = f(I),
// rebuilt from the knee points of the natural characteristic (speed against
// current at rated voltage, per unit, replaced by straight segments). On that
// characteristic 1 = Ф·ω + Rя*·I, so Ф = (1 − I·Rя*) / ω(I); dividing further by
// (1 − Rя*) makes Ф = 1 at the rated point I = 1, ω = 1.

#include <array>
#include <cstddef>
#include <span>

#include "program/checked_arithmetic.h"
#include "program/drive_parameters.h"
#include "series/model/series_entries.h"

namespace edrive {

inline constexpr int maxKneePoints = seriesEntry::maxKneePoints;

// The working copy a run uses; rebuilt by every run preparation.
struct MagnetizationCurve {
  int n = 0;                                   // number of knee points
  std::array<double, maxKneePoints + 1> X{};   // knee currents X(1..n); [0] unused
  std::array<double, maxKneePoints + 1> A{};   // knee speeds A(1..n)
  std::array<double, maxKneePoints + 1> C{};   // slope C(k) of segment k, k = 1..n−1
  int k = 1;           // segment of the last search; the next one starts there
  double F1 = 0.0;     // Ф1, the flux below the first knee current
  double Rya = 0.0;    // Rя*, per-unit non-switchable armature resistance
};

// Copies knee points 1..n, n being `count` rounded to the nearest whole number
// (half to even, as the run time rounds; kept within 0..20), computes the slopes and
// starts the search at segment 1. False at the first point with a zero current or
// speed (nothing after it is copied): the catalogue data need checking. Two points
// with equal currents divide by zero (RuntimeError 11).
[[nodiscard]] bool prepareCurve(MagnetizationCurve& curve, double count,
                                std::span<const double, maxKneePoints> currents,
                                std::span<const double, maxKneePoints> speeds);
// The same from the knee table of the parameters (entries 29, 30..49, 50..69).
[[nodiscard]] bool prepareCurve(MagnetizationCurve& curve, const DriveParameters& parameters);
// The entry of the first zero current or speed that prepareCurve stops at, 0 if none.
int firstZeroKneeEntry(const DriveParameters& parameters);

// Ф1 = (1 − X(1)·Rя*) / ((1 − Rя*)·A(1)); also keeps Rя* for fluxAt. Rя* = 1, or a
// table without points, divides by zero (RuntimeError 11).
void computeFirstFlux(MagnetizationCurve& curve, double Rya);

// The flux for a magnetizing current Ia ≥ 0: Ф1 below the first knee current,
// otherwise from the natural speed interpolated on Ia's segment. The search moves
// one segment at a time from where the previous call left it. At and above the
// last knee current the speed of the last point is held: the table says nothing
// beyond it. A zero interpolated speed divides by zero (RuntimeError 11).
// Inline: the step evaluates it four times a pass.
inline double fluxAt(MagnetizationCurve& curve, double Ia) {
  const auto& X = curve.X;
  if (Ia < X[1] || curve.n < 1) return curve.F1;

  const int n = curve.n;
  int k = curve.k;
  if (k > n) k = n;
  if (k < 1) k = 1;
  for (;;) {
    if (X[static_cast<std::size_t>(k)] > Ia) {
      k = k - 1;
      if (k < 1) {
        k = 1;
        break;
      }
      continue;
    }
    if (k == n || X[static_cast<std::size_t>(k + 1)] >= Ia) break;
    k = k + 1;
  }
  curve.k = k;

  const double w = k == n ? curve.A[static_cast<std::size_t>(n)] : curve.A[static_cast<std::size_t>(k)] + curve.C[static_cast<std::size_t>(k)] * (Ia - X[static_cast<std::size_t>(k)]);
  return checkedQuotient(1.0 - Ia * curve.Rya, (1.0 - curve.Rya) * w);
}

}  // namespace edrive
