// The separately excited kernel in one lane of plain doubles, for any processor:
// the lane loop with the pass fully inlined, the lean way of a single run.

#include "lanes/separate_lane_kernel.h"

namespace edrive {

void runSeparateLanesOne(SeparateLaneBlock& block, LaneHost& host) { runLaneLoop<1, SeparateLanes>(block, host); }

}  // namespace edrive
