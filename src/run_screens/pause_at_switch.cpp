/*
 * Holds a start by polling until a key or a finish request ends it. The outer loop writes the
 * values and the request; the inner one polls and returns to the outer after a redraw.
 */
#include "run_screens/pause_at_switch.h"

#include "run_screens/run_screen.h"
#include "interactive/drive_program.h"

namespace edrive {

void pauseCalculation(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  SimulationState& simulation = program.core.simulation;
  for (;;) {
    showRunCurrentValues(program, program.core.model->readings());
    const int column = program.runView.viewMode == ViewMode::Graph ? 12 : 9;  // over the graph, or over the table
    text.setColour(colour::yellow);
    text.moveTo(1, column);
    text.write(" Для продолжения расчета нажмите любую клавишу !"_cp);
    text.setColour(colour::white);
    // Keys typed before the request appeared must not end the hold.
    text.flushKeys();

    bool redrawn = false;
    while (!redrawn) {
      if (!text.readKey().empty()) {
        text.moveTo(1, column);
        // 48 blanks cover exactly the length of the request.
        text.write(TextScreen::spaces(48));
        return;
      }
      if (program.ui.redrawPending) {
        program.ui.redrawPending = false;
        text.clearScreen();
        writeRunKeyLine(text, program.runView.viewMode);
        drawRunView(program, program.core.model->readings());
        // Back to the outer loop, which writes again the request that was wiped with the screen.
        redrawn = true;
        continue;
      }
      if (simulation.finishRequested) return;
      text.idle();
    }
  }
}

}  // namespace edrive
