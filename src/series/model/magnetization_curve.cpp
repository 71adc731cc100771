/*
 * Turns the knee table of the parameters into the segment data that fluxAt interpolates on.
 * prepareCurve resets the curve, copies the points and derives the slopes; computeFirstFlux then
 * adds the two values that depend on the armature resistance, so it has to run second.
 * firstZeroKneeEntry repeats the zero test on the raw entries to tell which one stopped the copy.
 */
#include "series/model/magnetization_curve.h"

#include <cmath>
#include <cstddef>

#include "program/checked_arithmetic.h"
#include "series/model/series_entries.h"

namespace edrive {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The stored count as a whole number of points the table can hold.
int pointCount(double count) {
  const double n = std::nearbyint(count);  // the default rounding: half to even
  // Written negated so that NaN, for which >= is false, also gives 0 and does not reach the
  // integer cast.
  if (!(n >= 0.0)) return 0;
  if (n > maxKneePoints) return maxKneePoints;
  return static_cast<int>(n);
}

}  // namespace

bool prepareCurve(MagnetizationCurve& curve, double count, std::span<const double, maxKneePoints> currents,
                  std::span<const double, maxKneePoints> speeds) {
  curve = MagnetizationCurve{};
  curve.n = pointCount(count);
  for (int k = 1; k <= curve.n; ++k) {
    const double Ik = currents[at(k - 1)];
    const double wk = speeds[at(k - 1)];
    if (Ik == 0.0 || wk == 0.0) return false;
    curve.X[at(k)] = Ik;
    curve.A[at(k)] = wk;
  }
  // Fewer than two points leave no segment and the loop is skipped. Points (0.3, 2.2) and (0.4,
  // 1.7) give C = -0.5 / 0.1 = -5.
  for (int k = 1; k <= curve.n - 1; ++k)
    curve.C[at(k)] =
        checkedQuotient(curve.A[at(k + 1)] - curve.A[at(k)], curve.X[at(k + 1)] - curve.X[at(k)]);
  curve.k = 1;
  return true;
}

bool prepareCurve(MagnetizationCurve& curve, const DriveParameters& parameters) {
  const auto& e = parameters.entry;
  return prepareCurve(curve, e[at(seriesEntry::kneeCount)],
                      std::span<const double, maxKneePoints>(&e[at(seriesEntry::kneeCurrent(1))],
                                                             maxKneePoints),
                      std::span<const double, maxKneePoints>(&e[at(seriesEntry::kneeSpeed(1))],
                                                             maxKneePoints));
}

int firstZeroKneeEntry(const DriveParameters& parameters) {
  const auto& e = parameters.entry;
  const int n = pointCount(e[at(seriesEntry::kneeCount)]);
  for (int k = 1; k <= n; ++k) {
    if (e[at(seriesEntry::kneeCurrent(k))] == 0.0) return seriesEntry::kneeCurrent(k);
    if (e[at(seriesEntry::kneeSpeed(k))] == 0.0) return seriesEntry::kneeSpeed(k);
  }
  return 0;
}

void computeFirstFlux(MagnetizationCurve& curve, double Rya) {
  curve.Rya = Rya;
  // With X(1) = 0.3, A(1) = 2.2 and Rya = 0.1 this is 0.97 / 1.98, about 0.49.
  curve.F1 = checkedQuotient(1.0 - curve.X[1] * Rya, (1.0 - Rya) * curve.A[1]);
}

}  // namespace edrive
