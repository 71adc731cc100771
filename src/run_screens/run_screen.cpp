/*
 * Draws the screen of a running calculation in the layout that runView.viewMode selects.
 * drawRunScreen clears everything but takes no readings, so in the numeric view it puts up labels
 * without values; drawRunView does not clear and fills the values in from the readings it is
 * given. The simulation state is only read here.
 */
#include "run_screens/run_screen.h"

#include "results/current_values.h"
#include "results/graph_axes.h"
#include "results/live_curves.h"
#include "results/numeric_view.h"
#include "interactive/drive_program.h"

namespace edrive {

void writeRunKeyLine(TextScreen& text, ViewMode viewMode) {
  text.moveTo(30, 15);
  text.setColour(colour::yellow);
  text.write(viewMode == ViewMode::Graph ? "F5-завершить расчет, F6-настройка, F8-числовые значения"_cp
                           : "F5-завершить расчет, F6-настройка, F8-график"_cp);
  // The colour is shared screen state: later writes, and lines drawn without a colour of their
  // own, would otherwise come out yellow.
  text.setColour(colour::white);
}

namespace {

void drawGraphWithCurves(DriveProgram& program) {
  const SimulationState& s = program.core.simulation;
  const GraphScales& scales = program.runView.graph;
  drawGraphAxes(program.platform, scales, s.bases.Tpp);
  // Redrawing the stored samples brings the curve back after a spell in the numeric view; a single
  // sample makes no line.
  if (s.N > 1) redrawStoredCurves(program.platform, scales, s.samples, s.N);
}

}  // namespace

void drawRunScreen(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  text.clearScreen();
  writeRunKeyLine(text, program.runView.viewMode);
  if (program.runView.viewMode == ViewMode::Graph)
    drawGraphWithCurves(program);
  else
    showNumericLabels(program.platform);
}

void drawRunView(DriveProgram& program, const ModelReadings& now) {
  if (program.runView.viewMode == ViewMode::Graph) {
    drawGraphWithCurves(program);
  } else {
    showNumericLabels(program.platform);
    showNumericValues(program.platform, program.core.simulation.bases, program.core.simulation.figures, now);
  }
}

void showRunCurrentValues(DriveProgram& program, const ModelReadings& now) {
  const SimulationState& s = program.core.simulation;
  showCurrentValues(program.platform, program.runView.viewMode, s.bases, s.figures, now);
}

}  // namespace edrive
