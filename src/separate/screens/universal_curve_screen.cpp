#include "separate/screens/universal_curve_screen.h"

#include <cmath>
#include <cstddef>

#include "interactive/drive_program.h"
#include "separate/model/separate_drive_model.h"
#include "uikit/framed_window.h"

namespace edrive {

namespace {

constexpr int curveColour = colour::lightGreen;
constexpr int warningColour = colour::lightRed;

constexpr int originX = 110;
constexpr int originY = 300;
constexpr double fluxScale = 200.0;     // pixels a unit of flux
constexpr double currentScale = 100.0;  // pixels a unit of field current
constexpr int guideSpacing = 10;        // pixels between the dots of a guide

struct Label {
  int row, column;
  TextView text;
};

constexpr Label fluxLabels[] = {
    {2, 11, "F"_cp}, {3, 11, "1.3"_cp}, {7, 11, "1.0"_cp}, {13, 11, "0.5"_cp}, {20, 11, "0"_cp},
};

int nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

void drawFrame(GraphScreen& graph) {
  graph.drawBox(0, 0, 639, 479, colour::white);
  graph.drawBox(2, 2, 637, 477, colour::white);
}

// Dots every ten pixels from the flux axis to the point, and from the current axis
// up to it, then the point itself.
void drawGuides(GraphScreen& graph, CurvePixel p) {
  for (int x = originX; x <= p.x; x += guideSpacing) graph.drawPoint(x, p.y, colour::lightGrey);
  for (int y = originY; y >= p.y; y -= guideSpacing) graph.drawPoint(p.x, y, colour::lightGrey);
  graph.drawPoint(p.x, p.y, colour::lightGrey);
}

void drawCurve(GraphScreen& graph, const UniversalCurve& curve) {
  CurvePixel previous{originX, originY};
  for (int k = 1; k <= curve.N; ++k) {
    const auto n = static_cast<std::size_t>(k);
    const CurvePixel p = curvePixel(curve.i[n], curve.F[n]);
    graph.drawLine(previous.x, previous.y, p.x, p.y, curveColour);
    drawGuides(graph, p);
    previous = p;
  }
}

// Ticks and values of the field current, 0.5 to 4.0; the values through "#.#".
void drawCurrentScale(TextScreen& text, GraphScreen& graph) {
  for (int step = 1; step <= 8; ++step) {
    const double i = 0.5 * step;
    const int x = nearest(i * currentScale + originX);
    graph.drawLine(x, originY - 2, x, originY + 2, colour::white);
    text.setColour(colour::lightGrey);
    text.moveTo(20, nearest(i * 12 + 14));
    text.writeNumber("#.#", i, false);
  }
}

void writeAt(TextScreen& text, int row, int column, TextView s) {
  text.moveTo(row, column);
  text.write(s);
}

}  // namespace

CurvePixel curvePixel(double fieldCurrent, double flux) {
  return {nearest(fieldCurrent * currentScale + originX), nearest(originY - flux * fluxScale)};
}

void drawUniversalCurveScreen(UiContext& ui, const UniversalCurve& curve) {
  TextScreen& text = ui.platform.text;
  GraphScreen& graph = ui.platform.graph;
  text.clearScreen();
  text.setMode(ScreenMode::Graphics);
  text.setColour(colour::white);

  drawFrame(graph);
  for (int y : {200, 100, 40}) graph.drawLine(108, y, 112, y, colour::white);  // flux 0.5, 1.0, 1.3

  text.setColour(colour::lightGrey);
  graph.drawLine(originX, 10, originX, originY, colour::lightGrey);
  graph.drawLine(580, originY, originX, originY, colour::lightGrey);
  drawCurve(graph, curve);

  for (const Label& label : fluxLabels) writeAt(text, label.row, label.column, label.text);
  drawCurrentScale(text, graph);
  writeAt(text, 20, 70, "I"_cp);

  text.setColour(warningColour);
  writeAt(text, 22, 12, "Внимание!"_cp);
  text.setColour(colour::lightGrey);
  writeAt(text, 22, 22, "В программе использована универсальная кривая"_cp);
  writeAt(text, 23, 12, "           намагничивания двигателей типа Д."_cp);

  framedWindow(ui, 20, 26, 60, 28, colour::lightGrey);
  text.setColour(colour::white);
  writeAt(text, 27, 30, "Нажмите любую клавишу!"_cp);
}

void showUniversalCurve(UiContext& ui, UniversalCurve& curve) {
  loadUniversalCurve(curve);
  drawUniversalCurveScreen(ui, curve);
  TextScreen& text = ui.platform.text;
  // Any key ends the screen; F10 is trapped and runs the exit question instead.
  while (text.readKey().empty()) text.idle();
}

void showProgramUniversalCurve(DriveProgram& program) {
  // The profile makes every kasin-98 program's model a SeparateDriveModel.
  showUniversalCurve(program.ui, static_cast<SeparateDriveModel&>(*program.core.model).motor.curve);
}

}  // namespace edrive
