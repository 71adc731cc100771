/*
 * Shows a red window for a refused parameter set, waits for a key and leaves by an exception that
 * names the screen to return to, so no code after the call runs.
 */
#include "run_screens/refusal_windows.h"

#include <array>

#include "interactive/drive_program.h"
#include "interactive/error_trap.h"
#include "uikit/window_layout.h"

namespace edrive {

namespace {

void showRefusal(DriveProgram& program, TextView first, int firstColumn, TextView second,
                 int secondColumn) {
  const std::array<WindowText, 2> lines = {WindowText{12, firstColumn, first}, WindowText{13, secondColumn, second}};
  drawWindow(program.ui,
             {.frame = {26, 11, 54, 14, colour::red}, .lines = lines, .captions = {}, .linesColour = colour::red});
  // Without this wait the throw that follows would take the window away unread.
  program.platform.text.waitKey();
}

}  // namespace

void refuseParameters(DriveProgram& program, Preparation refusal) {
  if (refusal == Preparation::checkCatalogue) {
    showRefusal(program, "Проверьте правильность"_cp, 30, "каталожной  характеристики"_cp, 28);
    throw ReturnToParameters{ReturnToParameters::Screen::kneeTable};
  }
  // Every refusal other than checkCatalogue ends here, so a new one needs a branch above to get
  // its own text.
  showRefusal(program, "Введены не все параметры"_cp, 29, "электропривода"_cp, 34);
  throw ReturnToParameters{ReturnToParameters::Screen::menu};
}

}  // namespace edrive
