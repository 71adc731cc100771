#include "plot/run_spread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace edrive::plot {

RunSpread::RunSpread(double end_, std::size_t bins, std::size_t panels)
    : end(end_),
      low(panels, std::vector<double>(bins, std::numeric_limits<double>::quiet_NaN())),
      high(panels, std::vector<double>(bins, std::numeric_limits<double>::quiet_NaN())) {}

void RunSpread::add(double t, std::size_t panel, double value) {
  if (panel >= low.size()) return;
  const std::size_t bins = low[panel].size();
  if (!std::isfinite(t) || !std::isfinite(value) || bins == 0 || t < 0) return;
  const double at = end > 0 ? t / end * static_cast<double>(bins) : 0.0;
  const std::size_t i = std::min(bins - 1, static_cast<std::size_t>(std::min(at, static_cast<double>(bins))));
  double& lo = low[panel][i];
  double& hi = high[panel][i];
  if (std::isnan(lo) || value < lo) lo = value;
  if (std::isnan(hi) || value > hi) hi = value;
}

double RunSpread::binTime(std::size_t i) const {
  const std::size_t bins = low.empty() ? 0 : low[0].size();
  return bins == 0 ? 0.0 : (static_cast<double>(i) + 0.5) / static_cast<double>(bins) * end;
}

}  // namespace edrive::plot
