/*
 * Moves runs between their programs and the columns of a shared lane block. fillLanes loads the
 * first runs; after that the work comes through finishPasses, which takes the live lanes with an
 * event and either completes their pass or ends their run. Ending a run writes its state and
 * result back and loads the next waiting program into the freed lane. While a run is in a lane,
 * the block holds the current counters and extremes, so they are copied to the program before the
 * run loop's code works on them and back afterwards.
 */
#include "lanes/lane_runner.h"

#include "engine/refusal_text.h"
#include "engine/run_passes.h"
#include "engine/sample_storage.h"
#include "engine/step_recording.h"
#include "engine/stop_checks.h"

namespace edrive {

namespace {

// All 64 bits set, so that a kernel can use the value directly in bitwise selections.
constexpr std::int64_t allSet = -1;

std::int64_t maskOf(bool b) { return b ? allSet : 0; }

// A lane's run that ended by itself, with the reason the run loop gives it.
FinishedRun endedRun(RunStop stop) {
  FinishedRun run;
  run.message = passLoop::stopReason(stop);
  run.calculated = true;
  return run;
}

}  // namespace

LaneRunner::LaneRunner(LaneLoopBlock& loop, std::span<DriveCore* const> programs, std::span<FinishedRun> results,
                       int lanes)
    : loop_(loop),
      programs_(programs),
      results_(results),
      lanes_(lanes),
      extras_(programs.empty() ? std::span<const ExtraReading>{} : programs.front()->model->extraReadings()),
      slots_(static_cast<std::size_t>(lanes)) {
  // Clearing a slot for its next run keeps this capacity, so up to eight switches a run need no
  // allocation.
  for (auto& slot : slots_) slot.switchTimes.reserve(8);
  if (!programs.empty()) loop_.abandon = programs.front()->abandon;  // one batch's runs share it
}

void LaneRunner::fillLanes() {
  // Goes over the block's full width, not just lanes_, so that columns this kernel does not use
  // hold no stale live flag.
  for (int lane = 0; lane < maxLanes; ++lane) {
    loop_.live[lane] = 0;
    loop_.event[lane] = 0;
    loop_.pending[lane] = 0;
  }
  // With 3 programs and 8 lanes, lanes 0 to 2 are loaded and lanes 3 to 7 stay dead.
  for (int lane = 0; lane < lanes_ && next_ < programs_.size(); ++lane) load(lane, next_++);
}

void LaneRunner::load(int lane, std::size_t run) {
  DriveCore& program = *programs_[run];
  const SimulationState& s = program.simulation;
  Slot& slot = slots_[static_cast<std::size_t>(lane)];
  slot.run = run;
  slot.switchTimes.clear();
  startRecordedRun(program);  // the record's peaks start as the run loop starts them
  loadModel(lane, program);
  const StepPeaks& peaks = program.steps.peaks;
  loop_.peakI[lane] = peaks.I.value, loop_.peakIt[lane] = peaks.I.t;
  loop_.peakM[lane] = peaks.M.value, loop_.peakMt[lane] = peaks.M.t;
  loop_.peakM12[lane] = peaks.M12.value, loop_.peakM12t[lane] = peaks.M12.t;
  loop_.peakW1[lane] = peaks.W1.value, loop_.peakW1t[lane] = peaks.W1.t;
  loop_.peakW2[lane] = peaks.W2.value, loop_.peakW2t[lane] = peaks.W2.t;
  loop_.live[lane] = allSet;
  loop_.event[lane] = 0;
  loop_.limit[lane] = 1.05 * s.bases.Tpp;
  loop_.Kt[lane] = s.bases.Kt;
  loop_.pending[lane] = 0;
  copyBookkeepingFrom(lane, program);
}

void LaneRunner::copyBookkeepingFrom(int lane, const DriveCore& program) {
  const SimulationState& s = program.simulation;
  loop_.N[lane] = s.N;
  loop_.W2max[lane] = s.W2range.max;
  loop_.W2min[lane] = s.W2range.min;
  loop_.Mmax[lane] = s.Mrange.max;
  loop_.Mmin[lane] = s.Mrange.min;
  loop_.Imax[lane] = s.Irange.max;
  loop_.Imin[lane] = s.Irange.min;
  // Two conditions fold into one mask: the stop must be armed and the run must be braking.
  loop_.zeroSpeedStop[lane] = maskOf(s.zeroSpeedStopArmed && program.inputs.brakingMode == BrakingMode::Braking);
  loop_.pathStop[lane] = maskOf(program.run.stopPathArmed);
  loop_.timeStop[lane] = maskOf(program.run.stopTimeArmed);
  loop_.stopPath[lane] = program.run.stopPath;
  loop_.stopTime[lane] = program.run.stopTime;
}

void LaneRunner::copyBookkeepingTo(int lane, SimulationState& s) {
  s.N = static_cast<int>(loop_.N[lane]);
  s.W2range = {loop_.W2max[lane], loop_.W2min[lane]};
  s.Mrange = {loop_.Mmax[lane], loop_.Mmin[lane]};
  s.Irange = {loop_.Imax[lane], loop_.Imin[lane]};
  // A quiet pass leaves its sample only in the block, so it has to reach the columns before N
  // moves on or the run ends.
  if (loop_.pending[lane]) {
    // Column N holds the sample of the lane's last quiet pass.
    const ModelReadings last{loop_.lastT[lane],   loop_.lastI[lane],  loop_.lastW1[lane], loop_.lastL[lane],
                             loop_.lastM12[lane], loop_.lastW2[lane], loop_.lastM[lane]};
    s.samples.write(s.N, samplePoint(last, static_cast<int>(loop_.lastStage[lane]), lastStateOf(lane), extras_));
  }
}

void LaneRunner::finishPasses() {
  for (int lane = 0; lane < lanes_; ++lane) {
    if (!loop_.live[lane] || !loop_.event[lane]) continue;
    // Tested before the pass is completed: such a run gets no new sample or stop check, and end
    // still writes out a pending one.
    if (loop_.event[lane] & laneEvent::timeAxisEnded) {
      end(lane, endedRun(RunStop::none));
      continue;
    }
    // May end the run and load another into this lane; load clears the event, so the new run is
    // not finished by mistake.
    finishPass(lane);
  }
}

// The pass after its step, as the run loop makes it: the error test's outcome,
// the sample, the extremes and the stop conditions.
void LaneRunner::finishPass(int lane) {
  Slot& slot = slots_[static_cast<std::size_t>(lane)];
  DriveCore& program = *programs_[slot.run];
  SimulationState& s = program.simulation;
  // The stage is decided before the step is made, so the switch belongs to the time at which the
  // step began.
  if (loop_.switched[lane]) slot.switchTimes.push_back(loop_.stepStartT[lane]);
  // A nonzero code refuses the run before anything of this pass reaches the program's state.
  if (const int error = static_cast<int>(loop_.error[lane])) {
    end(lane, refusedRun(error, runtimeErrorMessage(error)));
    return;
  }
  copyBookkeepingTo(lane, s);
  // Cleared once the old sample is written; left set, the copy in end would write it again, over
  // the new sample if N still names that column.
  loop_.pending[lane] = 0;
  const ModelReadings now = readingsOf(lane);
  s.t = now.t;
  const ResultPoint point = samplePoint(now, stageOf(lane), stateOf(lane), extras_);
  // When the sample is not stored, the run ends with RunStop::none, and neither the extremes nor
  // the stops are looked at.
  bool ends = !storeSample(s, point);
  RunStop stop = RunStop::none;
  if (!ends) {
    updateExtremes(s, point);
    stop = checkStops(s, program.run, program.inputs.brakingMode, now);
    ends = stop != RunStop::none;
  }
  // Must come before end, which copies the block back into the program: without it the older block
  // values would overwrite what the sample, the extremes and the stops have just changed.
  copyBookkeepingFrom(lane, program);
  if (ends) end(lane, endedRun(stop));
}

void LaneRunner::end(int lane, FinishedRun result) {
  Slot& slot = slots_[static_cast<std::size_t>(lane)];
  DriveCore& program = *programs_[slot.run];
  // A refused run hands back only its result: peaks, bookkeeping, model state and switch times are
  // not written.
  if (result.outcome != Outcome::refused) {
    StepPeaks& peaks = program.steps.peaks;
    peaks.I = {loop_.peakI[lane], loop_.peakIt[lane]};
    peaks.M = {loop_.peakM[lane], loop_.peakMt[lane]};
    peaks.M12 = {loop_.peakM12[lane], loop_.peakM12t[lane]};
    peaks.W1 = {loop_.peakW1[lane], loop_.peakW1t[lane]};
    peaks.W2 = {loop_.peakW2[lane], loop_.peakW2t[lane]};
    copyBookkeepingTo(lane, program.simulation);
    storeModel(lane, program);
    // Copied, not moved, so that the slot keeps its reserved storage for the next run.
    result.switchTimes = slot.switchTimes;
  }
  results_[slot.run] = std::move(result);
  loop_.live[lane] = 0;
  loop_.pending[lane] = 0;
  // load sets the lane live again; with no program left it stays dead.
  if (next_ < programs_.size()) load(lane, next_++);
}

}  // namespace edrive
