/*
 * Turns per-unit values into pixels through the graph geometry: one dot per curve for a live step,
 * joined lines when the stored samples are redrawn. Both share the x axis: sample j, listed at
 * time j / Kt, has its column at 80 + j, just where 80 + t·Kt puts the live dot. At unchanged
 * scales a redrawn line therefore runs through the places of the live dots.
 */
#include "results/live_curves.h"

#include <algorithm>

#include "program/checked_arithmetic.h"
#include "results/graph_geometry.h"

namespace edrive {

void plotLivePoints(Platform& platform, const GraphScales& scales, double Kt,
                    const ModelReadings& now) {
  GraphScreen& g = platform.graph;
  // A coordinate too large for a double is an overflow, as any other arithmetic.
  const double x = checkedValue(graph::xOfTime(now.t, Kt));
  const int ct = scales.currentTorqueScale;
  // At scale 4 a current of 1 p.u. gives y = 232 - 48 = 184; a speed of 1 p.u. at scale 1 gives
  // 64, the upper speed mark.
  g.drawPoint(x, checkedValue(graph::yOfCurrentTorque(now.I, ct)), curveColour::current);
  g.drawPoint(x, checkedValue(graph::yOfCurrentTorque(now.M, ct)), curveColour::torque);
  g.drawPoint(x, checkedValue(graph::yOfSpeed(now.W2, scales.speedScale)), curveColour::speed);
}

namespace {

template <class Y>
void drawStoredRow(GraphScreen& g, const StoredSamples& samples, int N, int colour, Y yOf) {
  // Columns past lastWritableColumn are left out even when N counts further. With N = 1 the curve
  // is the single dot at x = 81.
  const int last = std::min(N, lastWritableColumn);
  double xPrevious = graph::xOfColumn(1);
  double yPrevious = checkedValue(yOf(samples.column(1)));
  g.drawPoint(xPrevious, yPrevious, colour);
  for (int j = 2; j <= last; ++j) {
    const double x = graph::xOfColumn(j);
    const double y = checkedValue(yOf(samples.column(j)));
    g.drawLine(xPrevious, yPrevious, x, y, colour);
    xPrevious = x;
    yPrevious = y;
  }
}

}  // namespace

void redrawStoredCurves(Platform& platform, const GraphScales& scales, const StoredSamples& samples,
                        int N) {
  TextScreen& text = platform.text;
  const bool bw = scales.blackAndWhite;
  // The white names go over the coloured ones that drawGraphAxes writes at the same places, so the
  // frame has to be drawn first.
  if (bw) {
    text.setColour(curveColour::blackAndWhite);
    text.moveTo(2, 9);
    text.write("W"_cp);
    text.moveTo(2, 2);
    text.write("M,I"_cp);
  }
  const int ct = scales.currentTorqueScale;
  const int sp = scales.speedScale;
  GraphScreen& g = platform.graph;
  drawStoredRow(g, samples, N, bw ? curveColour::blackAndWhite : curveColour::torque,
                [ct](const ResultPoint& p) { return graph::yOfCurrentTorque(p.M, ct); });
  drawStoredRow(g, samples, N, bw ? curveColour::blackAndWhite : curveColour::current,
                [ct](const ResultPoint& p) { return graph::yOfCurrentTorque(p.I, ct); });
  drawStoredRow(g, samples, N, bw ? curveColour::blackAndWhite : curveColour::speed,
                [sp](const ResultPoint& p) { return graph::yOfSpeed(p.W2, sp); });
}

}  // namespace edrive
