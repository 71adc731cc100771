/*
 * Keeps a lowest and a highest value per panel and time bin, in a fixed number of bins whose width
 * doubles when a later time comes in. Adding, joining and widening all go through one merge of
 * bins, in which NaN marks an empty bin. Adding leaves runCount and end alone; join sums the one
 * and takes the later of the other.
 */
#include "plot/run_spread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace edrive::plot {

namespace {

// The narrowest bins: about a nanosecond.
constexpr int leastExponent = -30;

void joinBin(double& lo, double& hi, double otherLo, double otherHi) {
  if (std::isnan(otherLo)) return;
  if (std::isnan(lo) || otherLo < lo) lo = otherLo;
  if (std::isnan(hi) || otherHi > hi) hi = otherHi;
}

}  // namespace

RunSpread::RunSpread(std::size_t panels)
    : low(panels, std::vector<double>(binCount, std::numeric_limits<double>::quiet_NaN())),
      high(panels, std::vector<double>(binCount, std::numeric_limits<double>::quiet_NaN())),
      exponent_(leastExponent) {}

void RunSpread::widenTo(int exponent) {
  for (; exponent_ < exponent; ++exponent_) {
    for (std::size_t p = 0; p < low.size(); ++p) {
      std::vector<double>& lo = low[p];
      std::vector<double>& hi = high[p];
      // In place: bins 2i and 2i + 1 are read before bin i is written, and no later pass reads a
      // bin at or below i.
      for (std::size_t i = 0; i < binCount / 2; ++i) {
        double l = lo[2 * i], h = hi[2 * i];
        joinBin(l, h, lo[2 * i + 1], hi[2 * i + 1]);
        lo[i] = l;
        hi[i] = h;
      }
      std::fill(lo.begin() + binCount / 2, lo.end(), std::numeric_limits<double>::quiet_NaN());
      std::fill(hi.begin() + binCount / 2, hi.end(), std::numeric_limits<double>::quiet_NaN());
    }
  }
}

void RunSpread::add(double t, std::size_t panel, double value) {
  if (panel >= low.size() || !std::isfinite(t) || !std::isfinite(value) || t < 0) return;
  // Widths are powers of two: t / width is exact, and so is the bin it names.
  while (t / std::ldexp(1.0, exponent_) >= static_cast<double>(binCount)) widenTo(exponent_ + 1);
  // From a new band, t = 3 s settles on a width of 2^-8 s (1024 bins reach 4 s) and bin 768; t = 4
  // s needs 2^-7 s and bin 512.
  const auto i = static_cast<std::size_t>(t / std::ldexp(1.0, exponent_));
  joinBin(low[panel][i], high[panel][i], value, value);
}

void RunSpread::join(const RunSpread& other) {
  runCount += other.runCount;
  end = std::max(end, other.end);
  widenTo(other.exponent_);
  // Either band may be the finer, so a copy of the other is widened too; then bin i covers the
  // same time in both.
  RunSpread widened = other;
  widened.widenTo(exponent_);
  for (std::size_t p = 0; p < low.size() && p < widened.low.size(); ++p)
    for (std::size_t i = 0; i < binCount; ++i) joinBin(low[p][i], high[p][i], widened.low[p][i], widened.high[p][i]);
}

double RunSpread::binTime(std::size_t i) const { return (static_cast<double>(i) + 0.5) * std::ldexp(1.0, exponent_); }

}  // namespace edrive::plot
