// The separately excited kernels for avx512; this file alone is compiled for that instruction set.

#include "lanes/separate_lane_kernel.h"

namespace edrive {

void runSeparateLanesAvx512x8(SeparateLaneBlock& block, LaneHost& host) { runLaneLoop<8, SeparateLanes>(block, host); }
void runSeparateLanesAvx512x16(SeparateLaneBlock& block, LaneHost& host) { runLaneLoop<16, SeparateLanes>(block, host); }

}  // namespace edrive
