/*
 * Calculates a batch of separately excited drives side by side, each in its own lane of one shared
 * block. The program's model, inputs and stage data are copied into the lane, a kernel picked by
 * instruction set and lane count steps the block, and the lane's results are copied back. The
 * kernel gets the runner as its host, and the two meet in the block: a value a program is to get
 * back needs a line in storeModel as well as in loadModel. The lanes must be filled before the
 * kernel starts.
 */
#include "lanes/separate_lanes.h"

#include <memory>

#include "lanes/lane_runner.h"
#include "lanes/separate_lane_block.h"
#include "separate/model/separate_drive_model.h"

namespace edrive {

namespace {

// All 64 bits set, as minus one is in two's complement, so a flag can serve as a bit mask over a
// whole lane value.
constexpr std::int64_t allSet = -1;

class SeparateLaneRunner final : public LaneRunner {
 public:
  SeparateLaneRunner(SeparateLaneBlock& block, std::span<DriveCore* const> programs, std::span<FinishedRun> results,
                     int lanes)
      : LaneRunner(block.loop, programs, results, lanes), b_(block) {}

 private:
  static SeparateMotorModel& motorOf(DriveCore& program) {
    // The cast is unchecked, so every program handed in must hold a separately excited model.
    return static_cast<SeparateDriveModel&>(*program.model).motor;
  }

  void loadModel(int i, DriveCore& program) override {
    using namespace separateLaneVar;
    const SeparateMotorModel& m = motorOf(program);
    const SeparateCoefficients& k = m.k;
    const SimulationState& s = program.simulation;
    const ModelInputs& in = program.inputs;

    b_.var[t][i] = s.t;
    for (int v = 0; v < 6; ++v) b_.var[I + v][i] = s.y[static_cast<std::size_t>(v)];
    b_.var[stage][i] = in.stage;
    b_.var[R][i] = m.R;
    b_.var[T][i] = m.T;
    b_.var[M][i] = m.aux.M;
    b_.var[Mc][i] = m.aux.Mc;
    b_.var[Mp][i] = m.aux.Mp;
    b_.var[Mro][i] = m.aux.Mro;
    b_.var[iv][i] = m.aux.iv;
    b_.var[A][i] = s.figures.mechanicalEnergy;
    b_.var[P][i] = s.figures.electricalEnergy;
    b_.var[efficiency][i] = s.figures.efficiency;
    b_.var[Ikvt][i] = s.figures.currentSquaredTime;
    b_.var[IkvR][i] = s.figures.addedResistanceCurrentSquaredTime;
    b_.fieldWeakening[i] = m.fieldWeakening ? allSet : 0;
    b_.curveSegment[i] = m.curve.j;

    b_.Mc[i] = k.Mc;
    b_.Mxx[i] = k.Mxx;
    b_.eta[i] = k.eta;
    b_.ivopInverse[i] = k.ivopInverse;
    b_.U[i] = in.supplyVoltage;
    b_.Tdv[i] = k.Tdv;
    b_.Tc[i] = k.Tc;
    b_.Tro[i] = k.Tro;
    b_.Tv[i] = k.Tv;
    b_.Kp[i] = k.Kp;
    b_.h[i] = k.h;
    b_.hHalf[i] = k.h / 2.0;
    b_.Mn[i] = k.Mn;
    b_.W0[i] = k.W0;
    b_.Un[i] = k.Un;
    b_.In[i] = k.In;
    b_.reactiveLoad[i] = k.reactiveLoad ? allSet : 0;
    b_.braking[i] = in.brakingMode == BrakingMode::Braking ? allSet : 0;

    b_.R1[i] = k.R1;
    b_.R2[i] = k.R2;
    b_.R3[i] = k.R3;
    b_.Rd[i] = k.Rd;
    b_.Rt[i] = k.Rt;
    b_.T1[i] = k.T1;
    b_.T2[i] = k.T2;
    b_.T3[i] = k.T3;
    b_.Tt[i] = k.Tt;
    b_.Tya[i] = k.Tya;
    b_.Ws1[i] = k.W1;
    b_.Ws2[i] = k.W2;
    b_.Ws3[i] = k.W3;
    b_.Wop[i] = k.Wop;
    b_.t1[i] = k.t1;
    b_.t2[i] = k.t2;
    b_.t3[i] = k.t3;
    b_.top[i] = k.top;
    const SwitchingControl control = program.parameters.switchingControl;
    // Two masks instead of one and its complement: a control that is neither of the two leaves
    // both at 0.
    b_.byTime[i] = control == SwitchingControl::ByTime ? allSet : 0;
    b_.bySpeed[i] = control == SwitchingControl::BySpeed ? allSet : 0;

    b_.curvePoints[i] = m.curve.N;
    for (int r = 0; r < separateLaneCurveRows; ++r) {
      // The model's arrays are read up to index maxPoints at most; any row of the block beyond
      // that gets zeros.
      const bool stored = r <= UniversalCurve::maxPoints;
      const auto at = static_cast<std::size_t>(r);
      b_.curveF[r][i] = stored ? m.curve.F[at] : 0.0;
      b_.curveI[r][i] = stored ? m.curve.i[at] : 0.0;
      b_.curveS[r][i] = stored ? m.curve.s[at] : 0.0;
    }
  }

  void storeModel(int i, DriveCore& program) override {
    using namespace separateLaneVar;
    SeparateMotorModel& m = motorOf(program);
    SimulationState& s = program.simulation;
    s.t = b_.var[t][i];
    for (int v = 0; v < 6; ++v) s.y[static_cast<std::size_t>(v)] = b_.var[I + v][i];
    // The stage is kept in the program's inputs, so a run changes them.
    program.inputs.stage = static_cast<int>(b_.var[stage][i]);
    m.R = b_.var[R][i];
    m.T = b_.var[T][i];
    // The braces fill by position, so the order here must follow the fields of aux; a swapped pair
    // of doubles would still compile.
    m.aux = {b_.var[M][i], b_.var[Mc][i], b_.var[Mp][i], b_.var[Mro][i], b_.var[iv][i]};
    s.figures = {b_.var[A][i], b_.var[P][i], b_.var[efficiency][i], b_.var[Ikvt][i], b_.var[IkvR][i]};
    m.fieldWeakening = b_.fieldWeakening[i] != 0;
    m.curve.j = static_cast<int>(b_.curveSegment[i]);
  }

  ModelReadings readingsOf(int i) const override {
    using namespace separateLaneVar;
    return {b_.var[t][i], b_.var[I][i], b_.var[W1][i], b_.var[L][i], b_.var[M12][i], b_.var[W2][i], b_.var[M][i]};
  }

  int stageOf(int i) const override { return static_cast<int>(b_.var[separateLaneVar::stage][i]); }

  // The span views state_, which lastStateOf fills too: the next call of either overwrites what an
  // earlier span shows.
  std::span<const double> stateOf(int i) override {
    for (int v = 0; v < 6; ++v) state_[static_cast<std::size_t>(v)] = b_.var[separateLaneVar::I + v][i];
    return state_;
  }

  std::span<const double> lastStateOf(int i) override {
    const LaneLoopBlock& l = b_.loop;
    // Same order as s.y, with L and F after the two speeds and M12.
    state_ = {l.lastI[i], l.lastW1[i], l.lastM12[i], l.lastW2[i], l.lastL[i], l.lastF[i]};
    return state_;
  }

  SeparateLaneBlock& b_;
  SeparateVector state_{};
};

}  // namespace

bool calculateSeparateLanes(std::span<DriveCore* const> programs, std::span<FinishedRun> results,
                            LaneKernel kernel) {
  using Kernel = void (*)(SeparateLaneBlock&, LaneHost&);
  // Stays null when the kernels are not built in or the path is none of those below; the function
  // then returns false before it touches a program or a result.
  Kernel run = nullptr;
#if EDRIVE_LANE_KERNELS
  if (kernel.path == LanePath::oneLane) run = runSeparateLanesOne;
  // Any count but 4 picks the eight-lane kernel, while the runner is given kernel.lanes itself, so
  // the count must be 4 or 8 here.
  if (kernel.path == LanePath::avx2)
    run = kernel.lanes == 4 ? runSeparateLanesAvx2x4 : runSeparateLanesAvx2x8;
  if (kernel.path == LanePath::avx512)
    run = kernel.lanes == 8 ? runSeparateLanesAvx512x8 : runSeparateLanesAvx512x16;
#endif
  if (!run) return false;
  const auto block = std::make_unique<SeparateLaneBlock>();
  SeparateLaneRunner runner(*block, programs, results, kernel.lanes);
  runner.fillLanes();
  run(*block, runner);
  return true;
}

}  // namespace edrive
