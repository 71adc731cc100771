/*
 * Calculates a batch of series-excited drives in the lanes of one block. A runner copies each
 * model's state, coefficients, stage data and magnetization curve into its lane, and copies the
 * changing part back through the model's steppedState. The kernel is chosen first, since without
 * one nothing is to be done; then the block is made, the lanes are filled and the kernel runs with
 * the runner as its host. Both sides address the block by the same row names, so a new variable
 * has to be added to the load, the store and the kernel together.
 */
#include "lanes/series_lanes.h"

#include <memory>

#include "lanes/lane_runner.h"
#include "lanes/series_lane_block.h"
#include "series/model/series_drive_model.h"

namespace edrive {

namespace {

// Mask value for a set flag; the kernel combines such masks bit by bit, so a plain 1 would not do.
constexpr std::int64_t allSet = -1;

class SeriesLaneRunner final : public LaneRunner {
 public:
  SeriesLaneRunner(SeriesLaneBlock& block, std::span<DriveCore* const> programs, std::span<FinishedRun> results,
                   int lanes)
      : LaneRunner(block.loop, programs, results, lanes), b_(block) {}

 private:
  // Nothing checks the type here: a program with another kind of model must not reach this runner.
  static SeriesDriveModel& modelOf(DriveCore& program) { return static_cast<SeriesDriveModel&>(*program.model); }

  void loadModel(int i, DriveCore& program) override {
    using namespace seriesLaneVar;
    SeriesDriveModel& model = modelOf(program);
    const SeriesStateRef& st = model.steppedState();
    const SeriesCoefficients& c = model.constants.coefficients;
    const SeriesStageData& sd = model.constants.stages;
    const MagnetizationCurve& curve = model.constants.curve;

    b_.var[t][i] = st.t;
    // Copied by name, not in a loop, so the rows of the block need not follow the order of
    // seriesState.
    b_.var[I][i] = st.y[seriesState::I];
    b_.var[W1][i] = st.y[seriesState::W1];
    b_.var[L][i] = st.y[seriesState::L];
    b_.var[M12][i] = st.y[seriesState::M12];
    b_.var[W2][i] = st.y[seriesState::W2];
    // Held as a double beside the other variables, where the kernel compares it with 1.0 to 5.0;
    // such small whole numbers are exact, so the cast back loses nothing.
    b_.var[stage][i] = st.stage;
    b_.var[R][i] = st.R;
    b_.var[flux][i] = st.aux.flux;
    b_.var[M][i] = st.aux.M;
    b_.var[Mc][i] = st.aux.Mc;
    b_.var[dM][i] = st.aux.dM;
    b_.var[Mpc][i] = st.aux.Mpc;
    b_.var[Ia][i] = st.aux.Ia;
    b_.var[A][i] = st.figures.mechanicalEnergy;
    b_.var[P][i] = st.figures.electricalEnergy;
    b_.var[efficiency][i] = st.figures.efficiency;
    b_.var[Ikvt][i] = st.figures.currentSquaredTime;
    b_.var[IkvR][i] = st.figures.addedResistanceCurrentSquaredTime;
    // The kernel reads rows k and k + 1 as soon as it loads a lane, before the search limits k, so
    // the index must already lie in 0..20.
    b_.kneeSegment[i] = curve.k;

    b_.Rya[i] = c.Rya;
    b_.Mc[i] = c.Mc;
    b_.Mxx[i] = c.Mxx;
    b_.eta[i] = c.eta;
    b_.Tdv[i] = c.Tdv;
    b_.Tc[i] = c.Tc;
    b_.Tro[i] = c.Tro;
    b_.Tya[i] = c.Tya;
    b_.TL[i] = c.TL;
    b_.h[i] = c.h;
    // Divided once at loading, so a pass only multiplies.
    b_.hSixth[i] = c.h / 6;
    b_.hThird[i] = c.h / 3;
    b_.hHalf[i] = c.h / 2;
    b_.U[i] = c.U;
    b_.Ivozb[i] = c.Ivozb;
    b_.Un[i] = c.Un;
    b_.In[i] = c.In;
    b_.Mn[i] = c.Mn;
    b_.Wn[i] = c.Wn;
    b_.reactiveLoad[i] = c.reactiveLoad ? allSet : 0;
    // Every mode other than Start leaves this at 0, and the kernel then adds the losses to the
    // load torque and reports an efficiency of 0.
    b_.motoring[i] = c.brakingMode == BrakingMode::Start ? allSet : 0;
    b_.fieldFlux[i] = c.fluxMode == FluxMode::ExcitationCurrent ? allSet : 0;

    b_.R1[i] = sd.R1;
    b_.R2[i] = sd.R2;
    b_.R3[i] = sd.R3;
    b_.Rt[i] = sd.Rt;
    // Kept apart from the coefficient Rya and from curveRya: this one decides the stage switches,
    // the coefficient serves the current's derivative and the curve's own serves the flux.
    b_.stageRya[i] = sd.Rya;
    b_.w1[i] = sd.w1;
    b_.w2[i] = sd.w2;
    b_.w3[i] = sd.w3;
    b_.t1[i] = sd.t1;
    b_.t2[i] = sd.t2;
    b_.t3[i] = sd.t3;
    b_.byTime[i] = sd.switchingControl == SwitchingControl::ByTime ? allSet : 0;

    b_.kneeCount[i] = curve.n;
    for (int k = 0; k < seriesLaneKneeRows; ++k) {
      // The model's arrays end at maxKneePoints, so the rows after it are filled with zeros
      // instead of being read from there.
      const bool stored = k <= maxKneePoints;
      b_.X[k][i] = stored ? curve.X[static_cast<std::size_t>(k)] : 0.0;
      b_.A[k][i] = stored ? curve.A[static_cast<std::size_t>(k)] : 0.0;
      b_.C[k][i] = stored ? curve.C[static_cast<std::size_t>(k)] : 0.0;
    }
    // With no knees there is no last speed; the 0 is not used, as the kernel then takes F1 for the
    // flux.
    b_.lastKneeSpeed[i] = curve.n >= 1 ? curve.A[static_cast<std::size_t>(curve.n)] : 0.0;
    b_.F1[i] = curve.F1;
    b_.curveRya[i] = curve.Rya;
  }

  void storeModel(int i, DriveCore& program) override {
    using namespace seriesLaneVar;
    SeriesDriveModel& model = modelOf(program);
    // The assignments below compile although st is const, because its members refer to the model's
    // own state; they write straight into the model.
    const SeriesStateRef& st = model.steppedState();
    st.t = b_.var[t][i];
    st.y[seriesState::I] = b_.var[I][i];
    st.y[seriesState::W1] = b_.var[W1][i];
    st.y[seriesState::L] = b_.var[L][i];
    st.y[seriesState::M12] = b_.var[M12][i];
    st.y[seriesState::W2] = b_.var[W2][i];
    st.stage = static_cast<int>(b_.var[stage][i]);
    st.R = b_.var[R][i];
    // Filled by position, so the order must match the fields of aux and figures.
    st.aux = {b_.var[flux][i], b_.var[M][i], b_.var[Mc][i], b_.var[dM][i], b_.var[Mpc][i], b_.var[Ia][i]};
    st.figures = {b_.var[A][i], b_.var[P][i], b_.var[efficiency][i], b_.var[Ikvt][i], b_.var[IkvR][i]};
    // The search index goes back as well, so a later search can start on the segment reached.
    model.constants.curve.k = static_cast<int>(b_.kneeSegment[i]);
  }

  ModelReadings readingsOf(int i) const override {
    using namespace seriesLaneVar;
    return {b_.var[t][i], b_.var[I][i], b_.var[W1][i], b_.var[L][i], b_.var[M12][i], b_.var[W2][i], b_.var[M][i]};
  }

  int stageOf(int i) const override { return static_cast<int>(b_.var[seriesLaneVar::stage][i]); }

  std::span<const double> stateOf(int i) override {
    using namespace seriesLaneVar;
    // The same order as the kernel's y. The span returned shows state_, which the next call of
    // this method or of lastStateOf overwrites.
    state_ = {b_.var[I][i], b_.var[W1][i], b_.var[L][i], b_.var[M12][i], b_.var[W2][i]};
    return state_;
  }

  std::span<const double> lastStateOf(int i) override {
    const LaneLoopBlock& l = b_.loop;
    state_ = {l.lastI[i], l.lastW1[i], l.lastL[i], l.lastM12[i], l.lastW2[i]};
    return state_;
  }

  SeriesLaneBlock& b_;
  SeriesVector state_{};
};

}  // namespace

// Returns false, with nothing calculated, when no kernel fits the request, which leaves the runs
// to the caller.
bool calculateSeriesLanes(std::span<DriveCore* const> programs, std::span<FinishedRun> results, LaneKernel kernel) {
  using Kernel = void (*)(SeriesLaneBlock&, LaneHost&);
  Kernel run = nullptr;
#if EDRIVE_LANE_KERNELS
  if (kernel.path == LanePath::oneLane) run = runSeriesLanesOne;
  // The lane count must be 4 or 8 on this path and 8 or 16 on the next: any other count would pick
  // the wider kernel while the runner works with the count as given.
  if (kernel.path == LanePath::avx2)
    run = kernel.lanes == 4 ? runSeriesLanesAvx2x4 : runSeriesLanesAvx2x8;
  if (kernel.path == LanePath::avx512)
    run = kernel.lanes == 8 ? runSeriesLanesAvx512x8 : runSeriesLanesAvx512x16;
#endif
  if (!run) return false;
  // On the heap for its size: the three curve tables alone take 66 rows of 256 bytes, about 17 KB.
  // make_unique also zeroes the plain arrays, so a lane that gets no run holds zeros.
  const auto block = std::make_unique<SeriesLaneBlock>();
  SeriesLaneRunner runner(*block, programs, results, kernel.lanes);
  // Must come before the kernel, which steps only lanes that are live in the block.
  runner.fillLanes();
  run(*block, runner);
  return true;
}

}  // namespace edrive
