/*
 * Holds the calculation in a polling loop until a key is read or a finish is requested. The outer
 * loop draws the values and the request, the inner one polls, and a redraw goes back to the outer
 * loop so that both are drawn again.
 */
#include "shell/pause_calculation.h"

#include "shell/drive_program.h"

namespace edrive {

namespace {

void callHook(const ProgramHooks::Screen& hook, DriveProgram& program) {
  if (hook) hook(program);
}

}  // namespace

void pauseCalculation(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  SimulationState& simulation = program.simulation;
  for (;;) {
    callHook(program.hooks.showCurrentValues, program);
    // Mode 0 gives column 12, mode 1 column 9.
    const int column = 12 - 3 * simulation.viewMode;  // over the graph, or over the table
    text.setColour(14);
    text.moveTo(1, column);
    text.write(" Для продолжения расчета нажмите любую клавишу !"_cp);
    text.setColour(15);
    // Drops earlier presses, which would otherwise end the hold at once.
    text.flushKeys();

    bool redrawn = false;
    while (!redrawn) {
      if (!text.readKey().empty()) {
        text.moveTo(1, column);
        // 48 blanks cover exactly the message's 48 characters.
        text.write(TextScreen::spaces(48));
        return;
      }
      if (program.ui.redrawPending) {
        // Cleared before the redraw, so a request raised during it is still served.
        program.ui.redrawPending = false;
        text.clearScreen();
        text.moveTo(30, 15);
        text.setColour(14);
        text.write(simulation.viewMode == 0
                       ? "F5-завершить расчет, F6-настройка, F8-числовые значения"_cp
                       : "F5-завершить расчет, F6-настройка, F8-график"_cp);
        text.setColour(15);
        callHook(program.hooks.redrawRunView, program);
        redrawn = true;
        continue;
      }
      if (simulation.finishRequested) return;
      text.idle();
    }
  }
}

}  // namespace edrive
