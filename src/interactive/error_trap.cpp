/*
 * Shows a run-time error over the present screen, waits for a key and returns to the caller. F2,
 * F3, F4 and F8 are left disabled, so whoever needs them next must enable them again.
 */
#include "interactive/error_trap.h"

#include <cstdint>

#include "interactive/drive_program.h"
#include "keys/key_names.h"
#include "text/runtime_error.h"

namespace edrive {

void trapError(DriveProgram& program, int number) {
  TextScreen& text = program.platform.text;
  KeyEvents& keys = program.platform.keys;
  for (int key : {functionKey::f2, functionKey::f3, functionKey::f4, functionKey::f8}) keys.disableKey(key);
  // Presses waiting for handlers belonged to the code that failed.
  keys.clearPending();

  if (number == errnum::fileNotFound) {
    text.moveTo(27, 4);
    text.write(program.profile.fileNotFound);
  } else {
    text.moveTo(10, 20);
    text.setColour(colour::lightRed);
    text.write(" ОШИБКА "_cp);
    text.writeInteger(static_cast<std::int16_t>(number));
    text.setColour(colour::white);
  }
  // Tested apart from the branch above: an overflow gets the general heading and number first,
  // then this advice.
  if (number == errnum::overflow) {
    text.setColour(colour::lightRed);
    text.writeLine("Переполнение. Проверьте правильность параметров ЭП."_cp);
    text.writeLine("После исправлений необходимо начать расчет сначала."_cp);
    text.writeLine("    Для возврата в меню ввода параметров ЭП"_cp);
    text.writeLine("            нажмите любую клавишу."_cp);
    text.setColour(colour::white);
  }
  text.waitKey();
  // A press during the wait may have marked a key that is still enabled; its handler must not run
  // later.
  keys.clearPending();
}

}  // namespace edrive
