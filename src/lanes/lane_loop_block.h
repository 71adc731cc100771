#pragma once

// What the lanes of a kernel keep besides a model's own state: where each run's
// time axis ends, its sample column and extremes, its stop conditions, and what a
// pass has left for the host to finish in scalar code. Plain arrays, one element a
// lane: the kernels load them into vectors, the host reads and writes one lane.

#include <atomic>
#include <cstdint>

namespace edrive {

inline constexpr int maxLanes = 32;

// What a pass leaves for the host in a lane's `event`.
namespace laneEvent {
inline constexpr std::int64_t timeAxisEnded = 1;  // t ≥ 1.05·Tпп before the pass: no pass made
inline constexpr std::int64_t passTail = 2;       // the pass's stage switch, error, new column or stop
}  // namespace laneEvent

struct alignas(64) LaneLoopBlock {
  std::int64_t live[maxLanes];   // all bits set: a run is in the lane
  std::int64_t event[maxLanes];  // laneEvent bits of the last pass
  std::int64_t error[maxLanes];  // 6 or 11: the pass's run-time error, else 0
  std::int64_t switched[maxLanes];  // all bits set: the pass's stage logic switched

  double limit[maxLanes];  // 1.05·Tпп: the run goes on while t is below it
  double Kt[maxLanes];     // sample columns per second
  double N[maxLanes];      // the last written sample column
  std::int64_t pending[maxLanes];  // all bits set: column N holds the point `last…`, not yet written
  double stepStartT[maxLanes];     // t before the last pass's step

  // The point of the lane's last pass that stored its sample in column N.
  double lastT[maxLanes], lastI[maxLanes], lastW1[maxLanes], lastL[maxLanes], lastM12[maxLanes],
      lastW2[maxLanes], lastM[maxLanes], lastF[maxLanes], lastStage[maxLanes];

  double W2max[maxLanes], W2min[maxLanes], Mmax[maxLanes], Mmin[maxLanes], Imax[maxLanes], Imin[maxLanes];

  // The step peaks of the run's record (StepPeaks): I, M and M12 by magnitude, the
  // largest W1 and W2, each with its time.
  double peakI[maxLanes], peakIt[maxLanes], peakM[maxLanes], peakMt[maxLanes], peakM12[maxLanes],
      peakM12t[maxLanes], peakW1[maxLanes], peakW1t[maxLanes], peakW2[maxLanes], peakW2t[maxLanes];

  // The stop conditions: armed flags (all bits set), the braking flag, the limits.
  std::int64_t zeroSpeedStop[maxLanes];  // armed and braking (mode 1)
  std::int64_t pathStop[maxLanes];
  std::int64_t timeStop[maxLanes];
  double stopPath[maxLanes], stopTime[maxLanes];

  // The runs' DriveCore::abandon: once set, the kernel ends the group after the pass
  // in hand with RunAbandoned, as the run loop ends a run.
  const std::atomic<bool>* abandon = nullptr;
};

// Told by a kernel after a pass in which some lane has an event; finishes those
// passes with the scalar code, ends runs and fills lanes with the next ones. The
// kernel ends when no lane is live.
class LaneHost {
 public:
  virtual void finishPasses() = 0;

 protected:
  ~LaneHost() = default;
};

}  // namespace edrive
