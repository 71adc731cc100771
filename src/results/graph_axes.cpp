#include "results/graph_axes.h"

#include <cmath>
#include <string>

#include "program/checked_arithmetic.h"
#include "results/graph_geometry.h"

namespace edrive {

GraphScales chooseGraphScales(GraphScales scales, const Extremes& I, const Extremes& M,
                              const Extremes& W2) {
  const double current = I.magnitude();
  const double torque = M.magnitude();
  const double m = current > torque ? current : torque;
  double scale = std::floor(m) + 1.0;
  if (scale > 4.0) scale = 4.0;
  if (scale <= 0.0) scale = 1.0;
  scales.currentTorqueScale = static_cast<int>(scale);
  scales.speedScale = W2.magnitude() > 1.3 ? 2 : 1;
  return scales;
}

namespace {

// A scale number as the graph writes it: a blank or a minus sign, then the digits.
Text signedInteger(int v) {
  std::string s = v < 0 ? "-" : " ";
  s += std::to_string(v < 0 ? -v : v);
  return asciiText(s);
}

void writeAt(TextScreen& text, int row, int column, TextView what) {
  text.moveTo(row, column);
  text.write(what);
}

}  // namespace

void drawGraphAxes(Platform& platform, const GraphScales& scales, double Tpp) {
  TextScreen& text = platform.text;
  GraphScreen& g = platform.graph;
  text.setColour(colour::white);

  g.drawLine(40, 232, 620, 232, colour::white);
  g.drawLine(40, 16, 40, 448, colour::white);
  g.drawLine(80, 16, 80, 448, colour::white);

  // Current and torque grid: one line per unit of the scale.
  const int a = static_cast<int>(std::lround(192.0 / scales.currentTorqueScale));
  for (int y = 40; y <= 424; y += a) {
    g.drawLine(38, y, 42, y, colour::white);
    for (int x = 40; x <= 620; x += 5) g.drawPoint(x, y, colour::white);
  }

  // Speed marks at +1, -1, +0.5 and -0.5 times the speed scale.
  for (int y : {64, 400, 148, 316}) {
    g.drawLine(80, y, 82, y, colour::white);
    for (int x = 80; x <= 620; x += 10) g.drawPoint(x, y, colour::white);
  }

  // Time grid: one division is a fifth of the transient time.
  for (int x = 180; x <= 580; x += 100) {
    g.drawLine(x, 230, x, 234, colour::white);
    for (int y = 16; y <= 448; y += 6) g.drawPoint(x, y, colour::white);
  }

  // Curve names in the colours of their curves.
  text.setColour(colour::lightRed);
  writeAt(text, 2, 9, "W"_cp);
  text.setColour(colour::lightCyan);
  writeAt(text, 2, 2, "M"_cp);
  text.setColour(colour::white);
  text.write(","_cp);
  text.setColour(colour::lightGreen);
  text.write("I"_cp);
  text.setColour(colour::white);

  writeAt(text, 4, 8, signedInteger(scales.speedScale));
  writeAt(text, 26, 8, signedInteger(-scales.speedScale));

  const int s = scales.currentTorqueScale;
  for (int v = s; v >= -s; --v) writeAt(text, 3 + (s - v) * 12 / s, 2, signedInteger(v));

  for (int i = 1; i <= 5; ++i) {
    text.moveTo(16, static_cast<int>(std::lround((i - 1) * 12.4 + 21)));
    text.writeNumber("##.##", checkedProduct(i, Tpp) / 5, false);
  }
  writeAt(text, 16, 77, "t,c"_cp);
}

}  // namespace edrive
