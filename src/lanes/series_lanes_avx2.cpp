// The series kernels for avx2; this file alone is compiled for that instruction set.

#include "lanes/series_lane_kernel.h"

namespace edrive {

void runSeriesLanesAvx2x4(SeriesLaneBlock& block, LaneHost& host) { runLaneLoop<4, SeriesLanes>(block, host); }
void runSeriesLanesAvx2x8(SeriesLaneBlock& block, LaneHost& host) { runLaneLoop<8, SeriesLanes>(block, host); }

}  // namespace edrive
