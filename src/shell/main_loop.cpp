#include "shell/main_loop.h"

#include <optional>

#include "keys/key_names.h"
#include "run_screens/prepare_run.h"
#include "run_screens/run_transient.h"
#include "engine/trace_writer.h"
#include "params/parameter_menu.h"
#include "text/runtime_error.h"
#include "interactive/drive_program.h"
#include "interactive/error_trap.h"
#include "shell/confirm_exit.h"
#include "uikit/title_screen.h"

namespace edrive {

namespace {

// The menu, and after each Esc the run preparation, until it lets the run start.
// A preparation that sends the user back redraws the menu in full, in the present
// screen mode.
void parametersUntilRun(DriveProgram& program) {
  bool switchToGraphics = true;
  do {
    showParameterMenu(program, switchToGraphics);
    switchToGraphics = false;
  } while (prepareRun(program) != RunPreparation::run);
}

}  // namespace

void bindExitQuestion(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  keys.bindKey(functionKey::f10, [&program] { confirmExit(program); });
  keys.enableKey(functionKey::f10);
}

void startDriveProgram(DriveProgram& program, TraceWriter& trace) {
  bindExitQuestion(program);
  showTitleScreen(program.ui, program.profile.uiProfile());
  if (program.profile.afterTitle) program.profile.afterTitle(program);
  runMainLoop(program, trace);
}

void runMainLoop(DriveProgram& program) {
  TraceWriter none;
  runMainLoop(program, none);
}

void runMainLoop(DriveProgram& program, TraceWriter& trace) {
  std::optional<int> error;
  ReturnToParameters::Screen next = ReturnToParameters::Screen::menu;
  for (;;) {
    // The trap runs outside the handler that caught the error, so that an error
    // while its message waits is trapped like any other.
    try {
      if (error) {
        const int number = *error;
        error.reset();
        trapError(program, number);
      }
      if (next == ReturnToParameters::Screen::kneeTable) {
        next = ReturnToParameters::Screen::menu;
        if (program.profile.showKneeTable) program.profile.showKneeTable(program);
      }
      parametersUntilRun(program);
      program.platform.text.clearScreen();
      runTransient(program, trace);
    } catch (const RuntimeError& e) {
      explainOnStderr(e);  // the screen shows the number only
      error = e.number();
      next = ReturnToParameters::Screen::menu;
    } catch (const ReturnToParameters& request) {
      next = request.screen;
    }
  }
}

}  // namespace edrive
