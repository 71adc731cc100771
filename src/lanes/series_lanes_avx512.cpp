// The series kernels for avx512; this file alone is compiled for that instruction set.

#include "lanes/series_lane_kernel.h"

namespace edrive {

void runSeriesLanesAvx512x8(SeriesLaneBlock& block, LaneHost& host) { runLaneLoop<8, SeriesLanes>(block, host); }
void runSeriesLanesAvx512x16(SeriesLaneBlock& block, LaneHost& host) { runLaneLoop<16, SeriesLanes>(block, host); }

}  // namespace edrive
