#include "separate/model/universal_curve.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace edrive {
namespace {

struct Point {
  double F, i;
};
// The curve of type Д motors as (flux, field current), the rated point seventh.
const std::vector<Point> points = {{0, 0},      {0.5, 0.25}, {0.58, 0.3}, {0.75, 0.47},  {0.83, 0.6},
                                   {0.91, 0.73}, {1, 1},     {1.125, 1.75}, {1.225, 2.5}, {1.3, 4}};

TEST(UniversalCurve, LoadsTenPointsWithTheirSlopesAndStartsOnTheFirstSegment) {
  UniversalCurve c;
  c.j = 7;
  loadUniversalCurve(c);
  ASSERT_EQ(c.N, 10);
  EXPECT_EQ(c.j, 1);
  for (std::size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(c.F[k], points[k - 1].F) << "point " << k;
    EXPECT_EQ(c.i[k], points[k - 1].i) << "point " << k;
  }
  for (std::size_t k = 1; k < 10; ++k)
    EXPECT_EQ(c.s[k], (points[k].i - points[k - 1].i) / (points[k].F - points[k - 1].F)) << "slope " << k;
  EXPECT_EQ(c.s[1], 0.5);
  EXPECT_EQ(c.s[10], 0.0);
}

// Each stored point gives its own field current exactly, whether the search comes
// to it from below (segment k−1) or from above (segment k).
TEST(UniversalCurve, ReproducesEveryStoredPointFromBothSides) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    UniversalCurve fromBelow = loadedUniversalCurve();
    EXPECT_EQ(fieldCurrentForFlux(fromBelow, points[k].F), points[k].i) << "from below, flux " << points[k].F;
    UniversalCurve fromAbove = loadedUniversalCurve();
    fieldCurrentForFlux(fromAbove, 2.0);
    EXPECT_EQ(fromAbove.j, 10);
    EXPECT_EQ(fieldCurrentForFlux(fromAbove, points[k].F), points[k].i) << "from above, flux " << points[k].F;
  }
}

TEST(UniversalCurve, InterpolatesBetweenPointsAndExtrapolatesOutside) {
  struct Case {
    double F, i;
    int segment;
  };
  const std::vector<Case> cases = {
      {1.0, 1.0, 6},
      {0.5, 0.25, 1},
      {0.7, 0.3 + (0.17 / 0.17) * (0.7 - 0.58), 3},  // 0.42
      {0.25, 0.125, 1},
      {0.95, 0.73 + 3.0 * 0.04, 6},                   // 0.85
      {1.2, 1.75 + 7.5 * 0.075, 8},                   // 2.3125
      {0.0, 0.0, 1},
      {-0.1, -0.05, 1},  // below the curve the first slope goes on
      {1.4, 4.0, 10},    // above it the last current stays
      {1e6, 4.0, 10},
  };
  for (const Case& c : cases) {
    UniversalCurve curve = loadedUniversalCurve();
    EXPECT_NEAR(fieldCurrentForFlux(curve, c.F), c.i, 1e-15) << "flux " << c.F;
    EXPECT_EQ(curve.j, c.segment) << "flux " << c.F;
  }
}

// The remembered segment shortens the search but never changes a result: from any
// segment the lookup gives, bit for bit, what a freshly loaded curve gives.
TEST(UniversalCurve, RememberedSegmentGivesWhatAFreshSearchGives) {
  std::vector<double> fluxes;
  for (int n = -30; n <= 160; ++n) fluxes.push_back(n * 0.01);
  for (const Point& p : points) fluxes.push_back(p.F);
  for (double F : fluxes) {
    UniversalCurve fresh = loadedUniversalCurve();
    const double expected = fieldCurrentForFlux(fresh, F);
    for (int start = 1; start <= 10; ++start) {
      UniversalCurve c = loadedUniversalCurve();
      c.j = start;
      EXPECT_EQ(fieldCurrentForFlux(c, F), expected) << "flux " << F << " from segment " << start;
    }
  }
}

TEST(UniversalCurve, LookupsFarApartAgreeInEitherOrder) {
  UniversalCurve a = loadedUniversalCurve();
  const double a1 = fieldCurrentForFlux(a, 0.1);
  const double a2 = fieldCurrentForFlux(a, 1.25);
  UniversalCurve b = loadedUniversalCurve();
  const double b2 = fieldCurrentForFlux(b, 1.25);
  const double b1 = fieldCurrentForFlux(b, 0.1);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a2, b2);
  EXPECT_EQ(a.j, 9);
  EXPECT_EQ(b.j, 1);
}

}  // namespace
}  // namespace edrive
