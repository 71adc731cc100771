#include "plot/plot_page.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <unordered_set>

#include "plot/axis_ticks.h"
#include "plot/curve_points.h"
#include "plot/legend_text.h"
#include "plot/line_styles.h"
#include "plot/page_text.h"
#include "plot/panels.h"

namespace edrive::plot {

namespace {

constexpr double left = 78.0;          // the panels' frame
constexpr double top = 40.0;
constexpr double legendWidth = 200.0;  // right of the panels
constexpr double right = pageWidth - 24.0 - legendWidth;
constexpr double bottom = pageHeight - 52.0;
constexpr double gap = 14.0;
constexpr double panelHeight = (bottom - top - gap * (panels.size() - 1)) / panels.size();
constexpr std::size_t maxMarkers = 400;  // a panel's markers, so that a long record stays legible
// Intervals of the time axis a curve is thinned to: a few to a point of the page.
constexpr std::size_t curveIntervals = 2000;

struct Rect {
  double x0, y0, x1, y1;
};

Rect panelRect(std::size_t i) {
  const double y0 = top + i * (panelHeight + gap);
  return {left, y0, right, y0 + panelHeight};
}

// Smallest and largest finite value of a column over every table that has it.
void extendRange(const record::SampleTable& table, std::string_view column, double& low, double& high) {
  const std::size_t c = table.columnIndex(column);
  if (c == record::SampleTable::npos) return;
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    const double v = table.row(r)[c];
    if (!std::isfinite(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

AxisTicks axisFor(const PlotInput& input, std::string_view column) {
  double low = INFINITY, high = -INFINITY;
  for (const PlotRun& run : input.runs) {
    extendRange(run.record.samples, column, low, high);
    if (const auto peak = stepPeakOf(run.record, column); peak && std::isfinite(peak->v)) {
      low = std::min(low, peak->v);
      high = std::max(high, peak->v);
    }
  }
  if (input.measured) extendRange(input.measured->samples, column, low, high);
  if (low > high) low = high = 0.0;
  return roundTicks(low, high, column == timeColumn ? 10 : 4);
}

void applyStyle(cairo_t* cr, const LineStyle& style) {
  cairo_set_line_width(cr, style.width);
  cairo_set_dash(cr, style.dashes.data(), static_cast<int>(style.dashes.size()), 0.0);
}

void solidLine(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_dash(cr, nullptr, 0, 0.0);
}

// One polyline a run, broken where a value is missing.
void drawCurve(cairo_t* cr, const record::RunRecord& run, std::string_view column, const Rect& box,
               const AxisTicks& tx, const AxisTicks& ty) {
  const std::vector<CurvePoint> points = curvePoints(run, column, tx.low, tx.high, curveIntervals);
  if (points.empty()) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = box.x0 + fractionOf(points[i].t, tx.low, tx.high) * (box.x1 - box.x0);
    const double y = box.y1 - fractionOf(points[i].v, ty.low, ty.high) * (box.y1 - box.y0);
    if (i > 0 && !points[i].breaks) {
      cairo_line_to(cr, x, y);
    } else {
      cairo_move_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
}

void drawMarkers(cairo_t* cr, const record::SampleTable& table, std::string_view column, const Rect& box,
                 const AxisTicks& tx, const AxisTicks& ty) {
  const std::size_t cv = table.columnIndex(column);
  if (cv == record::SampleTable::npos) return;
  const std::size_t stride = std::max<std::size_t>(1, (table.rowCount() + maxMarkers - 1) / maxMarkers);
  for (std::size_t r = 0; r < table.rowCount(); r += stride) {
    const double t = table.row(r)[0];
    const double v = table.row(r)[cv];
    if (!std::isfinite(v)) continue;
    const double x = box.x0 + fractionOf(t, tx.low, tx.high) * (box.x1 - box.x0);
    const double y = box.y1 - fractionOf(v, ty.low, ty.high) * (box.y1 - box.y0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 1.8, 0, 2 * std::numbers::pi);
  }
  solidLine(cr, 0.6);
  cairo_stroke(cr);
}

void drawFrame(cairo_t* cr, const Rect& box, const AxisTicks& tx, const AxisTicks& ty, std::string_view label,
               bool timeLabels) {
  // Grid at the ticks, thin and dotted, then the frame over it.
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  const double dots[] = {0.6, 2.4};
  cairo_set_line_width(cr, 0.35);
  cairo_set_dash(cr, dots, 2, 0.0);
  for (double v : ty.values) {
    const double y = box.y1 - fractionOf(v, ty.low, ty.high) * (box.y1 - box.y0);
    cairo_move_to(cr, box.x0, y);
    cairo_line_to(cr, box.x1, y);
  }
  for (double t : tx.values) {
    const double x = box.x0 + fractionOf(t, tx.low, tx.high) * (box.x1 - box.x0);
    cairo_move_to(cr, x, box.y0);
    cairo_line_to(cr, x, box.y1);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  solidLine(cr, 0.8);
  cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  cairo_stroke(cr);

  useFont(cr, 8);
  for (double v : ty.values) {
    const double y = box.y1 - fractionOf(v, ty.low, ty.high) * (box.y1 - box.y0);
    cairo_move_to(cr, box.x0 - 3, y);
    cairo_line_to(cr, box.x0, y);
    showText(cr, box.x0 - 5, y + 3, tickLabel(v, ty), Align::right);
  }
  cairo_stroke(cr);
  for (double t : tx.values) {
    const double x = box.x0 + fractionOf(t, tx.low, tx.high) * (box.x1 - box.x0);
    cairo_move_to(cr, x, box.y1);
    cairo_line_to(cr, x, box.y1 + 3);
    if (timeLabels) showText(cr, x, box.y1 + 12, tickLabel(t, tx), Align::centre);
  }
  cairo_stroke(cr);

  // The quantity and its unit, up the left side.
  useFont(cr, 9);
  cairo_save(cr);
  cairo_translate(cr, 22, (box.y0 + box.y1) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  showText(cr, 0, 0, label, Align::centre);
  cairo_restore(cr);
}

// A run's legend items as lines that fit the legend's width; the run number and the
// first item stay together.
std::vector<std::string> legendLines(cairo_t* cr, const std::vector<std::string>& items, double width) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string piece = items[i] + (i > 0 && i + 1 < items.size() ? "," : "");
    if (i > 1 && textWidth(cr, line + " " + piece) > width) {
      lines.push_back(line);
      line = "   " + piece;
    } else {
      line += (i ? " " : "") + piece;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void drawLegend(cairo_t* cr, const PlotInput& input) {
  const double x = right + 16;
  const double sampleLength = 28;
  const double textX = x + sampleLength + 6;
  const double textWidthLimit = pageWidth - 16 - textX;
  const double lineHeight = 10;
  double y = top + 6;
  useFont(cr, 8);
  const auto items = legendItems(input.runs);
  for (std::size_t i = 0; i < input.runs.size(); ++i) {
    const auto lines = legendLines(cr, items[i], textWidthLimit);
    if (y + lineHeight * lines.size() > bottom) {
      showText(cr, x, y, "… " + std::to_string(input.runs.size() - i) + " more runs");
      return;
    }
    applyStyle(cr, lineStyle(i));
    cairo_move_to(cr, x, y - 3);
    cairo_line_to(cr, x + sampleLength, y - 3);
    cairo_stroke(cr);
    for (const std::string& line : lines) {
      showText(cr, textX, y, line);
      y += lineHeight;
    }
    y += 3;
  }
  if (input.measured && y + lineHeight <= bottom) {
    for (double mx : {x + 6, x + 14, x + 22}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, mx, y - 3, 1.8, 0, 2 * std::numbers::pi);
    }
    solidLine(cr, 0.6);
    cairo_stroke(cr);
    showText(cr, textX, y, "measured: " + input.measured->name);
  }
}

std::string pageTitle(const PlotInput& input) {
  std::unordered_set<std::string_view> programs;
  std::string title;
  for (const PlotRun& run : input.runs)
    if (programs.insert(run.record.program).second) title += (title.empty() ? "" : ", ") + run.record.program;
  if (title.empty()) title = "no runs";
  const std::size_t n = input.runs.size();
  title += ": " + std::to_string(n) + (n == 1 ? " run" : " runs");
  return title;
}

}  // namespace

void drawPlotPage(cairo_t* cr, const PlotInput& input) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  useFont(cr, 10, true);
  showText(cr, left, top - 14, pageTitle(input));

  const AxisTicks tx = axisFor(input, timeColumn);
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const Rect box = panelRect(p);
    const AxisTicks ty = axisFor(input, panels[p].column);
    drawFrame(cr, box, tx, ty, panels[p].label, p + 1 == panels.size());
    cairo_save(cr);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr);
    for (std::size_t i = 0; i < input.runs.size(); ++i) {
      applyStyle(cr, lineStyle(i));
      drawCurve(cr, input.runs[i].record, panels[p].column, box, tx, ty);
    }
    if (input.measured) drawMarkers(cr, input.measured->samples, panels[p].column, box, tx, ty);
    cairo_restore(cr);
  }
  useFont(cr, 9);
  showText(cr, (left + right) / 2, bottom + 28, timeLabel, Align::centre);
  drawLegend(cr, input);
}

}  // namespace edrive::plot
