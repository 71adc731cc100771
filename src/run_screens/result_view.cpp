/*
 * Draws a finished run on scales chosen from its ranges, then loops until a key handler asks to
 * leave. The F5, F7 and F9 handlers bound by armResultViewKeys leave flags in runView and ui; the
 * loop in showResultView reads them, so the redraw after F7 happens in the loop and not inside the
 * handler. A guard object restores the view state on the way out.
 */
#include "run_screens/result_view.h"

#include "run_screens/run_keys.h"
#include "results/current_values.h"
#include "results/graph_axes.h"
#include "results/live_curves.h"
#include "interactive/drive_program.h"
#include "uikit/date_time_stamp.h"

namespace edrive {

namespace {

void drawResultView(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  SimulationState& s = program.core.simulation;
  text.clearScreen();
  text.moveTo(30, 4);
  text.setColour(colour::yellow);
  text.write("F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры"_cp);
  text.setColour(colour::white);

  // The present scales go in too, as they hold the blackAndWhite switch that F7 flips.
  const GraphScales scales = chooseGraphScales(program.runView.graph, s.Irange, s.Mrange, s.W2range);
  program.runView.graph = scales;
  drawGraphAxes(program.platform, scales, s.bases.Tpp);
  if (s.N > 1) redrawStoredCurves(program.platform, scales, s.samples, s.N);

  showCurrentValues(program.platform, ViewMode::Graph, s.bases, s.figures, program.core.model->readings());
  showDateTimeStamp(program.ui, program.profile.uiProfile());
  armResultViewKeys(program);
}

// Leaving the view, also when an error abandons it: the next run draws on the run
// scales, in colour, with none of the view's keys live.
class LeaveResultView {
 public:
  explicit LeaveResultView(DriveProgram& program) : program_(program) {}
  ~LeaveResultView() {
    program_.runView.leaveResultView = false;
    for (int n : resultViewKeys) program_.platform.keys.disableKey(n);
    // This also puts blackAndWhite back to its default, since the flag lives in the scales.
    program_.runView.graph = GraphScales{};
  }
  LeaveResultView(const LeaveResultView&) = delete;
  LeaveResultView& operator=(const LeaveResultView&) = delete;

 private:
  DriveProgram& program_;
};

}  // namespace

void showResultView(DriveProgram& program) {
  TextScreen& text = program.platform.text;
  // A reference, not a copy: handlers change the flag while the loop runs.
  const RunViewState& view = program.runView;
  // Made before the first drawing, so that an exception thrown there still switches the keys off.
  LeaveResultView leave(program);
  drawResultView(program);
  while (!view.leaveResultView) {
    text.flushKeys();  // only the function keys act here
    if (program.ui.redrawPending) {
      // Cleared before drawing, so a request raised during the redraw brings another round.
      program.ui.redrawPending = false;
      text.clearScreen();
      drawResultView(program);
      continue;
    }
    if (!view.leaveResultView) text.idle();
  }
}

}  // namespace edrive
