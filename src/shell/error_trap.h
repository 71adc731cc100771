#pragma once

// The central error trap and the two windows that refuse a parameter set.

namespace edrive {

struct DriveProgram;

// Thrown by showNotAllParameters and showCheckCatalogue: whatever was running is
// abandoned and the main loop shows the parameter menu afresh, or first the
// knee-point table.
struct ReturnToParameters {
  enum class Screen { menu, kneeTable };
  Screen screen = Screen::menu;
};

// The message of run-time error `number` over the present screen, then a key.
// Writes fixed texts only; the main loop then shows the menu afresh.
void trapError(DriveProgram& program, int number);

// "Введены не все параметры" / "электропривода", a key, then the menu redrawn
// in full. Never returns: throws ReturnToParameters.
[[noreturn]] void showNotAllParameters(DriveProgram& program);

// tulem-98: "Проверьте правильность" / "каталожной  характеристики", a key, then
// the knee-point table. Never returns: throws ReturnToParameters.
[[noreturn]] void showCheckCatalogue(DriveProgram& program);

}  // namespace edrive
