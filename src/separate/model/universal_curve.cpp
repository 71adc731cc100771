/*
 * Builds the magnetization table from two text rows and interpolates the field current for a given
 * flux. Loading must come before any lookup, and a lookup changes the curve object, since it
 * stores the segment it found.
 */
#include "separate/model/universal_curve.h"

#include <cstddef>
#include <stdexcept>
#include <system_error>

#include "text/float_chars.h"

namespace edrive {

namespace {

// Reads `count` comma-separated numbers of `row` into values[1..count]. The rows
// are the program's own constants; one that does not read is a fault of the build.
void readRow(std::string_view row, int count, std::array<double, UniversalCurve::maxPoints + 1>& values) {
  const char* p = row.data();
  const char* end = row.data() + row.size();
  for (int k = 1; k <= count; ++k) {
    auto [next, ec] = fromChars(p, end, values[static_cast<std::size_t>(k)]);
    if (ec != std::errc{}) throw std::logic_error("universal curve row does not read");
    p = next;
    // The last number has no comma after it, hence the test for the end.
    if (p != end && *p == ',') ++p;
  }
}

}  // namespace

void loadUniversalCurve(UniversalCurve& curve) {
  curve.N = 10;
  readRow(universalFluxRow, curve.N, curve.F);
  readRow(universalCurrentRow, curve.N, curve.i);
  for (int k = 1; k < curve.N; ++k) {
    const auto a = static_cast<std::size_t>(k);
    // Between fluxes 1 and 1.125 the current rises from 1 to 1.75, a slope of 6.
    curve.s[a] = (curve.i[a + 1] - curve.i[a]) / (curve.F[a + 1] - curve.F[a]);
  }
  curve.s[static_cast<std::size_t>(curve.N)] = 0.0;
  curve.j = 1;
}

UniversalCurve loadedUniversalCurve() {
  UniversalCurve curve;
  loadUniversalCurve(curve);
  return curve;
}

// Walks down or up from the remembered segment. From j = 1, a flux of 0.9 climbs to j = 5 (0.83 to
// 0.91) and gives 0.6 + 1.625·0.07 = 0.71375.
double fieldCurrentForFlux(UniversalCurve& curve, double F) {
  int j = curve.j;
  const int N = curve.N;
  for (;;) {
    if (curve.F[static_cast<std::size_t>(j)] > F) {
      --j;
      if (j < 1) {
        j = 1;
        break;
      }
      continue;
    }
    if (j >= N || curve.F[static_cast<std::size_t>(j + 1)] >= F) break;
    ++j;
  }
  curve.j = j;
  const auto a = static_cast<std::size_t>(j);
  return curve.i[a] + curve.s[a] * (F - curve.F[a]);
}

}  // namespace edrive
