/*
 * Puts a run-time error or a refused parameter set on the screen and waits for a key. trapError
 * returns to its caller afterwards, while the two refusals share one window and then leave by
 * exception, so code after a call to them does not run.
 */
#include "shell/error_trap.h"

#include <cstdint>

#include "shell/drive_program.h"
#include "platform/runtime_error.h"
#include "uikit/framed_window.h"

namespace edrive {

void trapError(DriveProgram& program, int number) {
  TextScreen& text = program.platform.text;
  KeyEvents& keys = program.platform.keys;
  // Off before the wait below, so that these keys cannot start their handlers over the message.
  for (int key : {2, 3, 4, 8}) keys.disableKey(key);
  // Presses waiting for handlers belonged to the code that failed.
  keys.clearPending();

  if (number == errnum::fileNotFound) {
    text.moveTo(27, 4);
    text.write(program.profile.fileNotFound);
  } else {
    text.moveTo(10, 20);
    text.setColour(12);
    text.write(" ОШИБКА "_cp);
    text.writeInteger(static_cast<std::int16_t>(number));
    text.setColour(15);
  }
  // An overflow shows its number like other errors and then this advice as well; a missing file
  // gets only the profile's text, without a number.
  if (number == errnum::overflow) {
    text.setColour(12);
    text.writeLine("Переполнение. Проверьте правильность параметров ЭП."_cp);
    text.writeLine("После исправлений необходимо начать расчет сначала."_cp);
    text.writeLine("    Для возврата в меню ввода параметров ЭП"_cp);
    text.writeLine("            нажмите любую клавишу."_cp);
    text.setColour(15);
  }
  text.waitKey();
  keys.clearPending();
}

namespace {

// The caller picks the columns that centre its lines: the frame leaves columns 27 to 54 free, so
// 24 characters start at 29.
void showRefusal(DriveProgram& program, TextView first, int firstColumn, TextView second,
                 int secondColumn) {
  TextScreen& text = program.platform.text;
  framedWindow(program.ui, 26, 11, 54, 14, 4);
  text.setColour(4);
  text.moveTo(12, firstColumn);
  text.write(first);
  text.moveTo(13, secondColumn);
  text.write(second);
  text.setColour(15);
  text.waitKey();
}

}  // namespace

void showNotAllParameters(DriveProgram& program) {
  showRefusal(program, "Введены не все параметры"_cp, 29, "электропривода"_cp, 34);
  throw ReturnToParameters{ReturnToParameters::Screen::menu};
}

void showCheckCatalogue(DriveProgram& program) {
  showRefusal(program, "Проверьте правильность"_cp, 30, "каталожной  характеристики"_cp, 28);
  throw ReturnToParameters{ReturnToParameters::Screen::kneeTable};
}

}  // namespace edrive
