#pragma once

// The central error trap: the run-time error's window, and the unwinding back to
// the parameters that a refused parameter set asks for.

namespace edrive {

struct DriveProgram;

// Thrown after a refusal window (run_screens/refusal_windows.h): whatever was running is
// abandoned and the main loop shows the parameter menu afresh, or first the
// knee-point table.
struct ReturnToParameters {
  enum class Screen { menu, kneeTable };
  Screen screen = Screen::menu;
};

// The message of run-time error `number` over the present screen, then a key.
// Writes fixed texts only; the main loop then shows the menu afresh.
void trapError(DriveProgram& program, int number);

}  // namespace edrive
