#pragma once

// A drive program without its screens: the model side's profile, the parameter
// set, the mode inputs, the run settings, the simulation state and the model bound
// to them. It needs no platform, so that a batch, a test, a Python module or a
// co-simulation unit makes one in a line:
//
//   DriveCore core(seriesDriveProfile());
//
// The screen program (interactive/drive_program.h) holds one beside its platform.

#include <atomic>
#include <memory>

#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "program/drive_profile.h"
#include "program/simulation_state.h"
#include "program/step_record.h"
#include "text/cp866.h"

namespace edrive {

struct DriveCore {
  // Start-up values (initialiseDriveParameters), the active static-torque line.
  explicit DriveCore(const DriveProfile& profile);
  DriveCore(const DriveCore&) = delete;
  DriveCore& operator=(const DriveCore&) = delete;

  const DriveProfile& drive;

  DriveParameters parameters;
  ModelInputs inputs;             // what the mode screens set: U, braking, flux mode, stage
  RunSettings run;
  SimulationState simulation;
  // Bound to parameters, inputs and simulation above, which it outlives not.
  std::unique_ptr<DriveModel> model;
  StepRecord steps;               // the peaks and closer samples of every step, for the result files

  TextView staticTorqueLine;      // the present text of the static-torque line

  // Set by another thread (a batch that was sent a signal), it ends a run at its next
  // pass with RunAbandoned (engine/run_loop.h); null: nobody asks.
  const std::atomic<bool>* abandon = nullptr;
};

}  // namespace edrive
