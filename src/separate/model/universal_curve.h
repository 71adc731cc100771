#pragma once

// The universal magnetization curve of type Д motors: per-unit flux against
// per-unit field current, through the rated point (1, 1). kasin-98 has no
// magnetization data of its own motor; field weakening takes the field current
// that belongs to a flux from this curve.

#include <array>
#include <string_view>

namespace edrive {

// The built-in points as the program keeps them: two rows of decimal numbers,
// the flux row first.
inline constexpr std::string_view universalFluxRow = "0,0.5,0.58,0.75,0.83,0.91,1,1.125,1.225,1.3";
inline constexpr std::string_view universalCurrentRow = "0,0.25,0.3,0.47,0.6,0.73,1,1.75,2.5,4";

struct UniversalCurve {
  static constexpr int maxPoints = 20;  // room in the tables; 10 are used

  int N = 0;  // points in use
  // Point k is (F[k], i[k]) for k = 1..N, both rising; s[k] is the slope of the
  // field current over the flux from point k to k + 1, and s[N] = 0, so that a flux
  // above the last point gives the last field current. Index 0 is not used.
  std::array<double, maxPoints + 1> F{};
  std::array<double, maxPoints + 1> i{};
  std::array<double, maxPoints + 1> s{};
  // Segment of the last lookup, 1..N: the next search starts here, so that the
  // lookups of an integration cost one or two comparisons.
  int j = 1;
};

// Reads the ten flux values, then the ten field currents, from the two rows;
// computes the slopes and puts the remembered segment on 1.
void loadUniversalCurve(UniversalCurve& curve);

// The field current for the flux F: linear in the segment found from the one
// remembered, which it then remembers. Below the first point the first slope goes
// on (negative currents for negative flux); above the last the current stays 4.
double fieldCurrentForFlux(UniversalCurve& curve, double F);

// A curve as loadUniversalCurve leaves it.
UniversalCurve loadedUniversalCurve();

}  // namespace edrive
