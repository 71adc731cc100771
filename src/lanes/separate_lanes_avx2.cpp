// The separately excited kernels for avx2; this file alone is compiled for that instruction set.

#include "lanes/separate_lane_kernel.h"

namespace edrive {

void runSeparateLanesAvx2x4(SeparateLaneBlock& block, LaneHost& host) { runLaneLoop<4, SeparateLanes>(block, host); }
void runSeparateLanesAvx2x8(SeparateLaneBlock& block, LaneHost& host) { runLaneLoop<8, SeparateLanes>(block, host); }

}  // namespace edrive
