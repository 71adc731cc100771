#include "shell/confirm_exit.h"

#include <array>

#include "interactive/drive_program.h"
#include "uikit/framed_window.h"
#include "uikit/selection_list.h"

namespace edrive {

namespace {
constexpr std::array<TextView, 2> answers = {"  Да   "_cp, "  Нет  "_cp};
}  // namespace

void confirmExit(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  framedWindow(program.ui, 29, 8, 51, 12, 4);
  text.setColour(colour::white);
  text.moveTo(9, 31);
  text.write("Выйти из программы ?"_cp);
  if (selectionList(program.ui, 1, answers, 10, 37) == 1) {
    text.setMode(ScreenMode::Text80);
    text.writeLine(program.profile.usageExample);
    text.writeLine(program.profile.usagePath);
    program.platform.endProgram(exitStatus::ended);
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive
