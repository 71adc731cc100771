#pragma once

// The series model's runs in the lanes of a kernel: each lane's coefficients,
// stage data, magnetization curve and state, one array element a lane.

#include <cstdint>

#include "lanes/lane_loop_block.h"

namespace edrive {

// The state a lane steps, as the scalar model holds it.
namespace seriesLaneVar {
enum : int { t, I, W1, L, M12, W2, stage, R, flux, M, Mc, dM, Mpc, Ia, A, P, efficiency, Ikvt, IkvR, count };
}

// Knee rows 0..20 and one more of zeros, so that point k + 1 can be read for every k.
inline constexpr int seriesLaneKneeRows = 22;

struct alignas(64) SeriesLaneBlock {
  LaneLoopBlock loop;
  double var[seriesLaneVar::count][maxLanes];
  std::int64_t kneeSegment[maxLanes];  // the curve's search index k

  // Coefficients.
  double Rya[maxLanes], Mc[maxLanes], Mxx[maxLanes], eta[maxLanes], Tdv[maxLanes], Tc[maxLanes], Tro[maxLanes],
      Tya[maxLanes], TL[maxLanes], h[maxLanes], U[maxLanes], Ivozb[maxLanes], Un[maxLanes], In[maxLanes],
      Mn[maxLanes], Wn[maxLanes];
  double hSixth[maxLanes], hThird[maxLanes], hHalf[maxLanes];  // h/6, h/3, h/2 as the step computes them
  std::int64_t reactiveLoad[maxLanes];  // masks
  std::int64_t motoring[maxLanes];      // BrakingMode::Start
  std::int64_t fieldFlux[maxLanes];     // FluxMode::ExcitationCurrent
  // Stage data.
  double R1[maxLanes], R2[maxLanes], R3[maxLanes], Rt[maxLanes], stageRya[maxLanes], w1[maxLanes], w2[maxLanes],
      w3[maxLanes], t1[maxLanes], t2[maxLanes], t3[maxLanes];
  std::int64_t byTime[maxLanes];
  // The magnetization curve: X, A and C of point k in row k.
  std::int64_t kneeCount[maxLanes];
  double X[seriesLaneKneeRows][maxLanes], A[seriesLaneKneeRows][maxLanes], C[seriesLaneKneeRows][maxLanes];
  double lastKneeSpeed[maxLanes];  // A(n)
  double F1[maxLanes], curveRya[maxLanes];
};

class LaneHost;
// The kernels, each for its instruction set and lane count; they step every live
// lane of `block` until none is left.
void runSeriesLanesOne(SeriesLaneBlock& block, LaneHost& host);
void runSeriesLanesAvx2x4(SeriesLaneBlock& block, LaneHost& host);
void runSeriesLanesAvx2x8(SeriesLaneBlock& block, LaneHost& host);
void runSeriesLanesAvx512x8(SeriesLaneBlock& block, LaneHost& host);
void runSeriesLanesAvx512x16(SeriesLaneBlock& block, LaneHost& host);

}  // namespace edrive
