#pragma once

// The whole state of one drive program with its screens, alive from start-up to
// exit: the core (parameters, inputs, run settings, simulation state, model), the
// platform and the screens' own state (the run's view among it).
//
// Everything a screen or a handler needs is reached from a DriveProgram passed
// by reference; nothing is global, so a test builds a fresh program on a
// headless platform in a few lines:
//
//   HeadlessRig rig("F4 Esc");
//   DriveProgram program(rig.platform, seriesProfile());
//   rig.run([&] { runMainLoop(program); });

#include "interactive/program_profile.h"
#include "interactive/run_sink.h"
#include "interactive/run_view_state.h"
#include "platform/platform.h"
#include "program/drive_core.h"
#include "text/cp866.h"
#include "uikit/ui_context.h"

namespace edrive {

struct DriveProgram {
  DriveProgram(Platform& platform, const ProgramProfile& profile);
  DriveProgram(const DriveProgram&) = delete;
  DriveProgram& operator=(const DriveProgram&) = delete;

  Platform& platform;
  const ProgramProfile& profile;
  DriveCore core;                 // what runs without the screens

  UiContext ui;                   // the platform and the program-wide redrawPending flag
  Text dataDirectory;             // prefix of the parameter file's DOS path

  RunViewState runView;           // the run screen's view, the result view's requests and scales
  int menuItem = 1;               // where the menu's highlight starts
  RunSink* runSink = nullptr;     // told of every ended calculation; null: nobody
};

}  // namespace edrive
