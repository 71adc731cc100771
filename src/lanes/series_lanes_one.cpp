// The series kernel in one lane of plain doubles, for any processor: the lane loop
// with the pass fully inlined, the lean way of a single run.

#include "lanes/series_lane_kernel.h"

namespace edrive {

void runSeriesLanesOne(SeriesLaneBlock& block, LaneHost& host) { runLaneLoop<1, SeriesLanes>(block, host); }

}  // namespace edrive
