#pragma once

// The separately excited model's runs in the lanes of a kernel: each lane's
// constants, stage data, universal curve and state, one array element a lane.

#include <cstdint>

#include "lanes/lane_loop_block.h"

namespace edrive {

namespace separateLaneVar {
enum : int { t, I, W1, M12, W2, L, F, stage, R, T, M, Mc, Mp, Mro, iv, A, P, efficiency, Ikvt, IkvR, count };
}

// Curve rows 0..20 and one more of zeros, so that point j + 1 can be read for every j.
inline constexpr int separateLaneCurveRows = 22;

struct alignas(64) SeparateLaneBlock {
  LaneLoopBlock loop;
  double var[separateLaneVar::count][maxLanes];
  std::int64_t fieldWeakening[maxLanes];  // mask
  std::int64_t curveSegment[maxLanes];    // the curve's search index j

  double Mc[maxLanes], Mxx[maxLanes], eta[maxLanes], ivopInverse[maxLanes], U[maxLanes], Tdv[maxLanes],
      Tc[maxLanes], Tro[maxLanes], Tv[maxLanes], Kp[maxLanes], h[maxLanes], Mn[maxLanes], W0[maxLanes],
      Un[maxLanes], In[maxLanes];
  double hHalf[maxLanes];  // h / 2.0 as the step computes it
  std::int64_t reactiveLoad[maxLanes];  // masks
  std::int64_t braking[maxLanes];       // BrakingMode::Braking
  // Stage data.
  double R1[maxLanes], R2[maxLanes], R3[maxLanes], Rd[maxLanes], Rt[maxLanes], T1[maxLanes], T2[maxLanes],
      T3[maxLanes], Tt[maxLanes], Tya[maxLanes], Ws1[maxLanes], Ws2[maxLanes], Ws3[maxLanes], Wop[maxLanes],
      t1[maxLanes], t2[maxLanes], t3[maxLanes], top[maxLanes];
  std::int64_t byTime[maxLanes], bySpeed[maxLanes];
  // The universal curve: flux, field current and slope of point j in row j.
  std::int64_t curvePoints[maxLanes];
  double curveF[separateLaneCurveRows][maxLanes], curveI[separateLaneCurveRows][maxLanes],
      curveS[separateLaneCurveRows][maxLanes];
};

class LaneHost;
void runSeparateLanesOne(SeparateLaneBlock& block, LaneHost& host);
void runSeparateLanesAvx2x4(SeparateLaneBlock& block, LaneHost& host);
void runSeparateLanesAvx2x8(SeparateLaneBlock& block, LaneHost& host);
void runSeparateLanesAvx512x8(SeparateLaneBlock& block, LaneHost& host);
void runSeparateLanesAvx512x16(SeparateLaneBlock& block, LaneHost& host);

}  // namespace edrive
