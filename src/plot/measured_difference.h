#pragma once

// How far a measured record lies from a calculated run: for one quantity, the RMS and
// the largest magnitude of measured minus calculated over the times both cover. The
// run's curve is taken between its samples as straight lines (interpolated linearly on
// the model's samples) at each measured time; measured times outside the run's first
// and last sample, and gaps in either, are left out.

#include <cstddef>
#include <optional>
#include <string_view>

#include "record/run_record.h"

namespace edrive::plot {

struct Difference {
  double rms = 0.0;
  double largest = 0.0;    // of |measured − calculated|
  std::size_t points = 0;  // measured samples compared
};

// `measured` and `run` each have t_s and `column`; nullopt when either lacks it or no
// measured sample lies within the run's time.
std::optional<Difference> differenceTo(const record::SampleRows& measured, const record::SampleRows& run,
                                       std::string_view column);

}  // namespace edrive::plot
