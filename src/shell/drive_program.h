#pragma once

// The whole state of one drive program, alive from start-up to exit, and the
// places where the calculation and the further parameter screens plug in.
//
// Everything a screen or a handler needs is reached from a DriveProgram passed
// by reference; nothing is global, so a test builds a fresh program on a
// headless platform in a few lines:
//
//   HeadlessRig rig("F4 Esc");
//   DriveProgram program(rig.platform, seriesProfile());
//   rig.run([&] { runMainLoop(program); });

#include <array>
#include <functional>

#include "params/drive_parameters.h"
#include "params/program_profile.h"
#include "platform/cp866.h"
#include "platform/platform.h"
#include "shell/simulation_state.h"
#include "uikit/ui_context.h"

namespace edrive {

struct DriveProgram;

// What the run preparation decided on Esc in the parameter menu. Its error windows
// (showNotAllParameters, showCheckCatalogue) do not return at all.
enum class RunPreparation { run, backToMenu };

// The parts of the programs that plug into the shell and the menu. A hook left
// empty does nothing (an empty prepareRun keeps the user in the menu).
struct ProgramHooks {
  using Screen = std::function<void(DriveProgram&)>;

  // Esc in the menu list: validate, convert, decide. run leaves the menu.
  std::function<RunPreparation(DriveProgram&)> prepareRun;
  // The calculation with its result view; returns on F9.
  Screen runTransient;
  // The menu's command items in list order: tulem-98 items 21, 22, 23 (natural
  // characteristic, operating mode, initial conditions), kasin-98 items 19, 20
  // (operating mode, switching control). A command returns to the menu's list
  // loop; raising ui.redrawPending asks for a full redraw of the menu.
  std::array<Screen, 3> menuCommands;
  // F6 in the menu (and during a run): calculation speed and stop conditions.
  Screen editCalculationSpeed;
  // The knee-point table, shown when showCheckCatalogue sends the user there.
  Screen showKneeTable;
  // After the title screen, before the first menu (kasin-98: the universal curve).
  Screen afterTitle;
  // pauseCalculation: the current-values block, and the whole run view after a
  // redraw request (axes and curves, or the numeric labels and values).
  Screen showCurrentValues;
  Screen redrawRunView;
};

struct DriveProgram {
  DriveProgram(Platform& platform, const ProgramProfile& profile, ProgramHooks hooks = {});
  DriveProgram(const DriveProgram&) = delete;
  DriveProgram& operator=(const DriveProgram&) = delete;

  Platform& platform;
  const ProgramProfile& profile;
  ProgramHooks hooks;

  UiContext ui;                   // the platform and the program-wide redrawPending flag
  Text dataDirectory;             // prefix of the parameter file's DOS path

  DriveParameters parameters;
  ModelInputs model;
  RunSettings run;
  SimulationState simulation;

  int menuItem = 1;               // where the menu's highlight starts
  TextView staticTorqueLine;      // the present text of the static-torque menu line
};

}  // namespace edrive
