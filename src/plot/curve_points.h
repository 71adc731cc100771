#pragma once

// The points a run's curve is drawn through. Samples far closer than the plot can
// show are thinned to the first, smallest, largest and last of each plotted interval,
// so that no peak between them is lost; the run's peak over every step (from runs.csv)
// is put in at its time, so that a curve of the graph's samples reaches it too.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "record/run_record.h"

namespace edrive::plot {

struct CurvePoint {
  double t = 0.0;
  double v = 0.0;
  bool breaks = false;  // a value was missing before this point: the line starts anew here
};

// A run's peak of a samples.csv column as runs.csv holds it: its time and value, a
// magnitude for I_A, M_Nm and M12_Nm, the largest value for W1_rad_s and W2_rad_s.
struct RecordedPeak {
  double t = 0.0;
  double value = 0.0;
  bool magnitude = false;  // signed by the sample nearest in time
};
std::optional<RecordedPeak> recordedStepPeak(const record::RunRecord& run, std::string_view column);

// The run's peak of a samples.csv column with its signed value, when the run has
// peaks from every step: I_A, M_Nm and M12_Nm by magnitude (the sign of the nearest
// sample), W1_rad_s and W2_rad_s the largest.
std::optional<CurvePoint> stepPeakOf(const record::RunRecord& run, std::string_view column);

// The curve of `column` over the time axis [tLow, tHigh] cut into `intervals`.
std::vector<CurvePoint> curvePoints(const record::RunRecord& run, std::string_view column, double tLow, double tHigh,
                                    std::size_t intervals);

}  // namespace edrive::plot
