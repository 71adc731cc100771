#pragma once

// The band the curves of many runs lie in, panel by panel: the lowest and the highest
// value of every run in each of a fixed number of time bins. However many runs it
// takes in, it stays the same size, and so does the drawing made of it.

#include <cstddef>
#include <vector>

namespace edrive::plot {

struct RunSpread {
  // `panels` panels of bins over [0, `end`] s; a sample past the end falls into the
  // last bin.
  RunSpread(double end, std::size_t bins, std::size_t panels);

  void add(double t, std::size_t panel, double value);

  std::size_t runCount = 0;  // the runs it spans
  double end = 0.0;          // s
  // Per panel and bin; NaN where no run has a sample.
  std::vector<std::vector<double>> low, high;

  // The time in the middle of bin `i`.
  double binTime(std::size_t i) const;
};

}  // namespace edrive::plot
