/*
 * Draws the F10 question window over the present screen and waits in its two-line list, then
 * either ends the program or returns to whatever handler was running.
 */
#include "shell/confirm_exit.h"

#include <array>

#include "interactive/drive_program.h"
#include "uikit/selection_list.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {
constexpr std::array<TextView, 2> answers = {"  Да   "_cp, "  Нет  "_cp};
constexpr std::array<WindowText, 1> question = {WindowText{9, 31, "Выйти из программы ?"_cp}};
// The frame gives columns before rows, the text row before column: column 31, row 9 lies inside
// 29..51 by 8..12.
constexpr WindowLayout questionWindow = {.frame = {29, 8, 51, 12, colour::red}, .lines = question, .captions = {}};
}  // namespace

void confirmExit(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  drawWindow(program.ui, questionWindow);
  if (selectionList(program.ui, 1, answers, 10, 37) == 1) {
    text.setMode(ScreenMode::Text80);
    text.writeLine(program.profile.usageExample);
    text.writeLine(program.profile.usagePath);
    program.platform.endProgram(exitStatus::ended);
  }
  program.ui.redrawPending = true;
}

}  // namespace edrive
