#pragma once

// The band the curves of many runs lie in, panel by panel: the lowest and the highest
// value of every run in each time bin. However many runs it takes in, it stays the
// same size, and so does the drawing made of it.
//
// The bins are as wide as a power of two seconds, the narrowest for which `binCount`
// of them reach past the latest time taken in; a later time widens them by joining
// neighbours. So the bins depend on the samples taken in and not on their order, and
// bands filled apart (a thread each) join into the band of them all, exactly.

#include <cstddef>
#include <vector>

namespace edrive::plot {

struct RunSpread {
  static constexpr std::size_t binCount = 1024;

  explicit RunSpread(std::size_t panels = 0);

  // A value of panel `panel` at time t (s); times below 0 and values or times that
  // are not finite are passed over.
  void add(double t, std::size_t panel, double value);
  // Takes in everything `other` has taken in (the same number of panels).
  void join(const RunSpread& other);

  std::size_t runCount = 0;  // the runs it spans
  double end = 0.0;          // s: where the runs end, the latest
  // Per panel and bin; NaN where no run has a sample.
  std::vector<std::vector<double>> low, high;

  // The time in the middle of bin `i`.
  double binTime(std::size_t i) const;

 private:
  void widenTo(int exponent);
  int exponent_;  // the bins are 2^exponent_ s wide
};

}  // namespace edrive::plot
