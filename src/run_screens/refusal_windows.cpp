#include "run_screens/refusal_windows.h"

#include "interactive/drive_program.h"
#include "interactive/error_trap.h"
#include "uikit/framed_window.h"

namespace edrive {

namespace {

void showRefusal(DriveProgram& program, TextView first, int firstColumn, TextView second,
                 int secondColumn) {
  TextScreen& text = program.platform.text;
  framedWindow(program.ui, 26, 11, 54, 14, colour::red);
  text.setColour(colour::red);
  text.moveTo(12, firstColumn);
  text.write(first);
  text.moveTo(13, secondColumn);
  text.write(second);
  text.setColour(colour::white);
  text.waitKey();
}

}  // namespace

void refuseParameters(DriveProgram& program, Preparation refusal) {
  if (refusal == Preparation::checkCatalogue) {
    showRefusal(program, "Проверьте правильность"_cp, 30, "каталожной  характеристики"_cp, 28);
    throw ReturnToParameters{ReturnToParameters::Screen::kneeTable};
  }
  showRefusal(program, "Введены не все параметры"_cp, 29, "электропривода"_cp, 34);
  throw ReturnToParameters{ReturnToParameters::Screen::menu};
}

}  // namespace edrive
