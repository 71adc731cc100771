#include "shell/main_loop.h"

#include <optional>

#include "params/parameter_menu.h"
#include "shell/confirm_exit.h"
#include "shell/drive_program.h"
#include "shell/error_trap.h"
#include "platform/runtime_error.h"
#include "uikit/title_screen.h"

namespace edrive {

void bindExitQuestion(DriveProgram& program) {
  KeyEvents& keys = program.platform.keys;
  keys.bindKey(10, [&program] { confirmExit(program); });
  keys.enableKey(10);
}

void startDriveProgram(DriveProgram& program) {
  bindExitQuestion(program);
  showTitleScreen(program.ui, program.profile.uiProfile());
  if (program.hooks.afterTitle) program.hooks.afterTitle(program);
  runMainLoop(program);
}

void runMainLoop(DriveProgram& program) {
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
        if (program.hooks.showKneeTable) program.hooks.showKneeTable(program);
      }
      showParameterMenu(program, true);
      program.platform.text.clearScreen();
      if (program.hooks.runTransient) program.hooks.runTransient(program);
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
