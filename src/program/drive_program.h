#pragma once

// The whole state of one drive program, alive from start-up to exit.
//
// Everything a screen or a handler needs is reached from a DriveProgram passed
// by reference; nothing is global, so a test builds a fresh program on a
// headless platform in a few lines:
//
//   HeadlessRig rig("F4 Esc");
//   DriveProgram program(rig.platform, seriesProfile());
//   rig.run([&] { runMainLoop(program); });

#include <memory>

#include "platform/cp866.h"
#include "platform/platform.h"
#include "program/drive_model.h"
#include "program/drive_parameters.h"
#include "program/finished_run.h"
#include "program/program_profile.h"
#include "program/simulation_state.h"
#include "program/step_record.h"
#include "uikit/ui_context.h"

namespace edrive {

struct DriveProgram {
  DriveProgram(Platform& platform, const ProgramProfile& profile);
  DriveProgram(const DriveProgram&) = delete;
  DriveProgram& operator=(const DriveProgram&) = delete;

  Platform& platform;
  const ProgramProfile& profile;

  UiContext ui;                   // the platform and the program-wide redrawPending flag
  Text dataDirectory;             // prefix of the parameter file's DOS path

  DriveParameters parameters;
  ModelInputs inputs;             // what the mode screens set: U, braking, flux mode, stage
  RunSettings run;
  SimulationState simulation;
  // Bound to parameters, inputs and simulation above, which it outlives not.
  std::unique_ptr<DriveModel> model;
  StepRecord steps;               // the peaks and closer samples of every step, for the result files

  int menuItem = 1;               // where the menu's highlight starts
  TextView staticTorqueLine;      // the present text of the static-torque menu line
  RunSink* runSink = nullptr;     // told of every ended calculation; null: nobody
};

}  // namespace edrive
