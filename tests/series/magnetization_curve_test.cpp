/*
 * Checks the flux computed for a given armature current from a table of knee points, each a
 * current and a speed. A curve is first filled by prepareCurve, then given its first flux by
 * computeFirstFlux, and only then asked through fluxAt. Lookups remember the segment they ended
 * on, so many tests compare a fresh curve with one already moved by another lookup. Expected
 * values come from an independent formula, and the last tests cover rejected tables, odd counts
 * and divisions by zero.
 */
#include "series/model/magnetization_curve.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "text/runtime_error.h"

namespace edrive {
namespace {

struct Knee {
  double I, w;
};

// Builds a curve ready for lookups. A negative count stands for the number of knees, and unused
// table slots stay zero. The knees must not outnumber maxKneePoints, since they are copied into
// fixed arrays without a check.
MagnetizationCurve curveOf(const std::vector<Knee>& knees, double Rya, double count = -1) {
  std::array<double, maxKneePoints> currents{}, speeds{};
  for (std::size_t k = 0; k < knees.size(); ++k) {
    currents[k] = knees[k].I;
    speeds[k] = knees[k].w;
  }
  MagnetizationCurve c;
  EXPECT_TRUE(prepareCurve(c, count < 0 ? static_cast<double>(knees.size()) : count, currents, speeds));
  computeFirstFlux(c, Rya);
  return c;
}

// The example characteristic with Rя = 0.1 ohm on a 220 V, 125 A base.
const std::vector<Knee> example = {{0.3, 2.2}, {0.4, 1.7}, {0.5, 1.45}, {0.6, 1.25}, {0.7, 1.15},
                                   {0.8, 1.1}, {1.0, 1.0}, {1.2, 0.9},  {1.6, 0.8},  {2.0, 0.75}};
// The base resistance is 220 / 125 = 1.76 ohm, which makes this about 0.0568.
const double exampleRya = 0.1 / (220.0 / 125.0);

// The reference formula. At Ia = 1 and w = 1 numerator and divisor are equal and the flux is 1.
// The example's first knee gives 0.98295 / (0.94318 · 2.2), about 0.474.
double naturalFlux(double Ia, double w, double Rya) { return (1 - Ia * Rya) / ((1 - Rya) * w); }

// Turns a thrown RuntimeError into its number so that it can be compared; 0 means that nothing was
// thrown. Other exceptions pass through and fail the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(MagnetizationCurve, ExampleSetFirstAndLastFlux) {
  MagnetizationCurve c = curveOf(example, exampleRya);
  EXPECT_NEAR(c.F1, 0.47, 0.005);
  EXPECT_DOUBLE_EQ(c.F1, (1 - 0.3 * exampleRya) / ((1 - exampleRya) * 2.2));
  EXPECT_NEAR(fluxAt(c, 2.0), 1.25, 0.005);
}

TEST(MagnetizationCurve, RatedPointGivesUnitFlux) {
  for (double Rya : {0.0, exampleRya, 0.3, 0.9}) {
    MagnetizationCurve fresh = curveOf(example, Rya);
    EXPECT_EQ(fluxAt(fresh, 1.0), 1.0) << "from below, Rя* = " << Rya;
    MagnetizationCurve walked = curveOf(example, Rya);
    // Leaves the curve on segment 9, between 1.6 and 2.0, so the next lookup has to come down to
    // the rated point.
    fluxAt(walked, 1.9);
    EXPECT_EQ(fluxAt(walked, 1.0), 1.0) << "from above, Rя* = " << Rya;
  }
}

// Here the flux itself is held, not the speed. At zero current the formula with speed 2.2 would
// give about 0.482 instead of the held 0.474.
TEST(MagnetizationCurve, BelowTheFirstKneeTheFluxIsHeld) {
  MagnetizationCurve c = curveOf(example, exampleRya);
  for (double Ia : {0.0, 0.1, 0.2999999}) EXPECT_EQ(fluxAt(c, Ia), c.F1) << "Ia = " << Ia;
  EXPECT_EQ(c.k, 1);
}

// An inner knee belongs to two segments, and the direction of the search decides which one is
// used. Both must give the knee's own speed, hence one lookup from segment 1 and one after 1.99.
TEST(MagnetizationCurve, AtEveryKneeFromEitherNeighbour) {
  for (std::size_t j = 0; j < example.size(); ++j) {
    const Knee knee = example[j];
    const double expected = naturalFlux(knee.I, knee.w, exampleRya);
    MagnetizationCurve fromBelow = curveOf(example, exampleRya);
    EXPECT_DOUBLE_EQ(fluxAt(fromBelow, knee.I), expected) << "knee " << j + 1 << " from below";
    MagnetizationCurve fromAbove = curveOf(example, exampleRya);
    fluxAt(fromAbove, 1.99);
    EXPECT_DOUBLE_EQ(fluxAt(fromAbove, knee.I), expected) << "knee " << j + 1 << " from above";
  }
}

TEST(MagnetizationCurve, BetweenKneesTheSpeedIsInterpolated) {
  for (std::size_t j = 0; j + 1 < example.size(); ++j) {
    const Knee a = example[j], b = example[j + 1];
    for (double share : {0.25, 0.5, 0.9}) {
      const double Ia = a.I + share * (b.I - a.I);
      // Speed is linear between knees, flux is not, so the flux has to be computed from the
      // interpolated speed. A quarter of the way from 0.3 to 0.4, Ia is 0.325 and w is 2.2 - 0.125
      // = 2.075.
      const double w = a.w + (b.w - a.w) * (Ia - a.I) / (b.I - a.I);
      MagnetizationCurve c = curveOf(example, exampleRya);
      EXPECT_DOUBLE_EQ(fluxAt(c, Ia), naturalFlux(Ia, w, exampleRya)) << "Ia = " << Ia;
      EXPECT_EQ(c.k, static_cast<int>(j + 1)) << "Ia = " << Ia;
    }
  }
}

// Beyond the table the speed stays at 0.75 but the flux still falls as the current grows: about
// 1.253 at 2.0 and 1.092 at 4.0.
TEST(MagnetizationCurve, AboveTheLastKneeItsSpeedIsHeld) {
  MagnetizationCurve c = curveOf(example, exampleRya);
  for (double Ia : {2.0, 2.5, 4.0}) EXPECT_DOUBLE_EQ(fluxAt(c, Ia), naturalFlux(Ia, 0.75, exampleRya)) << Ia;
  EXPECT_EQ(c.k, 10);

  // One knee is both the first and the last: below it the first flux holds, and from it upwards
  // its speed does.
  MagnetizationCurve single = curveOf({{0.5, 1.2}}, exampleRya);
  EXPECT_EQ(fluxAt(single, 0.4), single.F1);
  EXPECT_DOUBLE_EQ(fluxAt(single, 0.5), naturalFlux(0.5, 1.2, exampleRya));
  EXPECT_DOUBLE_EQ(fluxAt(single, 3.0), naturalFlux(3.0, 1.2, exampleRya));
}

TEST(MagnetizationCurve, RememberedSegmentGivesTheFreshSearchResult) {
  // Large currents first, then small ones: the index walks down and back up.
  const std::vector<double> currents = {1.95, 1.7, 1.1, 0.45, 0.31, 0.29, 0.65, 1.5, 3.0, 0.33, 0.9};
  MagnetizationCurve walked = curveOf(example, exampleRya);
  for (double Ia : currents) {
    MagnetizationCurve fresh = curveOf(example, exampleRya);
    EXPECT_EQ(fluxAt(walked, Ia), fluxAt(fresh, Ia)) << "Ia = " << Ia;
    EXPECT_EQ(walked.k, fresh.k) << "Ia = " << Ia;
  }
}

// No particular flux is expected from currents out of order. The point is that the search stops
// and gives a finite number, instead of swinging between neighbouring segments without end.
TEST(MagnetizationCurve, UnorderedTableEndsItsSearch) {
  MagnetizationCurve c = curveOf({{0.5, 1.5}, {0.3, 2.0}, {0.9, 1.0}, {0.6, 1.2}}, exampleRya);
  for (double Ia : {0.55, 0.95, 0.31, 5.0, 0.5, 0.7}) EXPECT_TRUE(std::isfinite(fluxAt(c, Ia))) << Ia;
}

TEST(MagnetizationCurve, ZeroPointsFailTheCatalogueCheck) {
  struct Case {
    const char* name;
    std::vector<Knee> knees;
    int bad;  // 1-based point that fails
  };
  const std::vector<Case> cases = {
      {"zero current first", {{0.0, 2.0}, {0.5, 1.5}}, 1},
      {"zero speed inside", {{0.3, 2.0}, {0.5, 0.0}, {0.7, 1.0}}, 2},
      {"zero current last", {{0.3, 2.0}, {0.5, 1.5}, {0.0, 1.0}}, 3},
  };
  for (const Case& t : cases) {
    std::array<double, maxKneePoints> currents{}, speeds{};
    for (std::size_t k = 0; k < t.knees.size(); ++k) {
      currents[k] = t.knees[k].I;
      speeds[k] = t.knees[k].w;
    }
    currents[t.knees.size()] = 9.0;  // beyond the count: never looked at
    MagnetizationCurve c;
    EXPECT_FALSE(prepareCurve(c, static_cast<double>(t.knees.size()), currents, speeds)) << t.name;
    // Points are checked and copied one by one, so the failing point and those after it must still
    // be zero. X counts from 1, which makes maxKneePoints a valid index.
    for (std::size_t k = static_cast<std::size_t>(t.bad); k <= maxKneePoints; ++k)
      EXPECT_EQ(c.X[k], 0.0) << t.name << ": point " << k << " copied";
  }
}

TEST(MagnetizationCurve, CountIsRoundedAndKeptInTheTable) {
  std::array<double, maxKneePoints> currents{}, speeds{};
  for (std::size_t k = 0; k < maxKneePoints; ++k) {
    currents[k] = 0.1 * static_cast<double>(k + 1);
    speeds[k] = 3.0 - 0.1 * static_cast<double>(k);
  }
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the result is kept within
  // 0 to 20. A count of 0 is accepted here and fails only in computeFirstFlux.
  const struct {
    double count;
    int n;
  } cases[] = {{10, 10}, {2.5, 2}, {3.5, 4}, {2.4, 2}, {25, 20}, {-3, 0}, {0, 0}};
  for (const auto& t : cases) {
    MagnetizationCurve c;
    EXPECT_TRUE(prepareCurve(c, t.count, currents, speeds)) << t.count;
    EXPECT_EQ(c.n, t.n) << "count " << t.count;
  }
}

TEST(MagnetizationCurve, DivisionsByZeroAreRuntimeErrors) {
  std::array<double, maxKneePoints> currents{0.5, 0.5, 0.9}, speeds{2.0, 1.5, 1.0};
  MagnetizationCurve equalCurrents;
  // Points 1 and 2 share the current 0.5, so the slope between them divides by zero.
  EXPECT_EQ(errorOf([&] { (void)prepareCurve(equalCurrents, 3, currents, speeds); }), errnum::divisionByZero);

  MagnetizationCurve noPoints;
  EXPECT_TRUE(prepareCurve(noPoints, 0, currents, speeds));
  // With a count of 0 no speed is taken from the table, which leaves a zero speed in the divisor.
  EXPECT_EQ(errorOf([&] { computeFirstFlux(noPoints, exampleRya); }), errnum::divisionByZero);

  MagnetizationCurve c = curveOf(example, exampleRya);
  // A resistance of 1 makes the factor 1 - Rya zero, whatever the speed is.
  EXPECT_EQ(errorOf([&] { computeFirstFlux(c, 1.0); }), errnum::divisionByZero);

  // The speed interpolated between (0.5, 1) and (1, −1) is zero at 0.75.
  MagnetizationCurve crossing = curveOf({{0.5, 1.0}, {1.0, -1.0}}, exampleRya);
  EXPECT_EQ(errorOf([&] { fluxAt(crossing, 0.75); }), errnum::divisionByZero);
}

}  // namespace
}  // namespace edrive
