#pragma once

// The scalar side of a lane kernel: puts prepared runs into lanes, finishes the
// passes a kernel hands over with the run loop's own code (sample columns,
// extremes, stops), ends runs as the scalar run loop would and fills the freed
// lanes with the next runs.

#include <cstddef>
#include <span>
#include <vector>

#include "lanes/lane_loop_block.h"
#include "program/drive_core.h"
#include "program/drive_model.h"
#include "program/finished_run.h"

namespace edrive {

class LaneRunner : public LaneHost {
 public:
  // `results` has one element a program, filled as each run ends.
  LaneRunner(LaneLoopBlock& loop, std::span<DriveCore* const> programs, std::span<FinishedRun> results, int lanes);

  // Fills every lane it can; the kernel then runs until no lane is live.
  void fillLanes();
  void finishPasses() override;

 protected:
  ~LaneRunner() = default;

  // The model's part of a lane: its constants and state from the program, and
  // back; the readings and the state vector after the lane's last step.
  virtual void loadModel(int lane, DriveCore& program) = 0;
  virtual void storeModel(int lane, DriveCore& program) = 0;
  virtual ModelReadings readingsOf(int lane) const = 0;
  virtual int stageOf(int lane) const = 0;
  virtual std::span<const double> stateOf(int lane) = 0;
  // The state vector of the lane's last quiet pass, from its point.
  virtual std::span<const double> lastStateOf(int lane) = 0;

 private:
  struct Slot {
    std::size_t run = 0;
    std::vector<double> switchTimes;
  };

  void load(int lane, std::size_t run);
  void finishPass(int lane);
  void end(int lane, FinishedRun result);
  void copyBookkeepingTo(int lane, SimulationState& s);
  void copyBookkeepingFrom(int lane, const DriveCore& program);

  LaneLoopBlock& loop_;
  std::span<DriveCore* const> programs_;
  std::span<FinishedRun> results_;
  int lanes_;
  std::span<const ExtraReading> extras_;  // the model's, the same for every run of one program
  std::size_t next_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace edrive
