/*
 * Draws the plot page on a cairo context: a title, one panel for each requested column, stacked
 * over a common time axis, and a legend on the right. drawPlotPage fixes the layout and the time
 * axis first; each panel then gets its own value axis, on which the frame, band, curves and
 * markers are placed through xOf and yOf. Axis ranges come from the data unless the options limit
 * them. Colour, dash, line width and font are state of the cairo context that outlasts each
 * helper, so the order of calls matters and helpers reset what they changed where later drawing
 * relies on it.
 */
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
#include "plot/measured_difference.h"
#include "plot/page_text.h"
#include "plot/panels.h"

namespace edrive::plot {

namespace {

constexpr double left = 78.0;  // the panels' frame
constexpr double top = 40.0;
constexpr double gap = 14.0;
// Markers are thinned by a whole-number stride (see drawMarkers), so this is a ceiling and not a
// target.
constexpr std::size_t maxMarkers = 400;  // a panel's markers, so that a long record stays legible
constexpr double legendLineHeight = 10.0;
// Intervals of the time axis a curve is thinned to: a few to a point of the page.
constexpr std::size_t curveIntervals = 2000;

struct Rect {
  double x0, y0, x1, y1;
};

// Where the parts of a page of the options' size go.
struct Layout {
  // All in points. On the default 841.89 x 595.28 page the legend takes 218.9, so right is 599.0
  // and bottom 543.3; three panels with two gaps of 14 are then 158.4 high each.
  double right = 0, bottom = 0, panelHeight = 0, legendX = 0, legendRight = 0;

  explicit Layout(const PlotInput& input) {
    const PlotOptions& o = input.options;
    const double legendWidth = std::clamp(o.width * 0.26, 150.0, 240.0);
    right = o.width - 24.0 - legendWidth;
    bottom = o.height - 52.0;
    // At least one, so that an empty column list does not divide by zero.
    const double panels = static_cast<double>(std::max<std::size_t>(1, o.columns.size()));
    panelHeight = (bottom - top - gap * (panels - 1)) / panels;
    legendX = right + 16;
    legendRight = o.width - 12;
  }
  Rect panel(std::size_t i) const {
    const double y0 = top + static_cast<double>(i) * (panelHeight + gap);
    return {left, y0, right, y0 + panelHeight};
  }
};

// The times a value axis is fitted to: all, or those of the time axis' limits.
struct TimeWindow {
  // The infinite defaults let every finite time through, so callers need no separate case for an
  // unlimited axis.
  double from = -INFINITY, to = INFINITY;
};

// Smallest and largest finite value of a column over every table that has it, at
// the times of `window`.
void extendRange(const record::SampleRows& table, std::string_view column, const TimeWindow& window, double& low,
                 double& high) {
  // low and high are widened in place, never reset, so that one pair can be carried through many
  // tables. A table without the column changes nothing; one without a time column is used whole,
  // whatever the window.
  const std::size_t c = table.columnIndex(column);
  const std::size_t ct = table.columnIndex(timeColumn);
  if (c == record::SampleRows::npos) return;
  for (std::size_t r = 0; r < table.rowCount(); ++r) {
    const double v = table.row(r)[c];
    if (!std::isfinite(v)) continue;
    if (ct != record::SampleRows::npos) {
      const double t = table.row(r)[ct];
      if (t < window.from || t > window.to) continue;
    }
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

void dataRange(const PlotInput& input, std::string_view column, double& low, double& high) {
  // The window applies to value columns only; the time column's own range is taken over all rows.
  TimeWindow window;
  if (column != timeColumn && input.options.timeLimits)
    window = {input.options.timeLimits->low, input.options.timeLimits->high};
  // Starting reversed lets the first value found set both ends. If none is found, low stays above
  // high, which the last line turns into the range 0 to 0.
  low = INFINITY, high = -INFINITY;
  for (const PlotRun& run : input.runs) {
    extendRange(run.record.samples, column, window, low, high);
    // The run's peak over every step, where it falls within the window.
    if (const auto peak = stepPeakOf(run.record, column);
        peak && std::isfinite(peak->v) && peak->t >= window.from && peak->t <= window.to) {
      low = std::min(low, peak->v);
      high = std::max(high, peak->v);
    }
  }
  for (const MeasuredSeries& m : input.measured) extendRange(m.samples, column, window, low, high);
  if (input.spread) {
    const RunSpread& spread = *input.spread;
    // With a spread the time range takes in 0 and the spread's end, even if the runs in input.runs
    // are shorter.
    if (column == timeColumn) {
      low = std::min(low, 0.0);
      high = std::max(high, spread.end);
    }
    // The spread holds its bands by panel number, not by name, so the column is matched through
    // its place in the options' list; the second bound covers a spread with fewer bands than
    // panels.
    const std::vector<std::string>& columns = input.options.columns;
    for (std::size_t p = 0; p < columns.size() && p < spread.low.size(); ++p) {
      if (columns[p] != column) continue;
      for (std::size_t i = 0; i < spread.low[p].size(); ++i) {
        const double t = spread.binTime(i);
        // A NaN marks a bin without samples. It is skipped along with bins outside the window, so
        // that the axis fits what is visible.
        if (std::isnan(spread.low[p][i]) || t < window.from || t > window.to) continue;
        low = std::min(low, spread.low[p][i]);
        high = std::max(high, spread.high[p][i]);
      }
    }
  }
  if (low > high) low = high = 0.0;
}

// Time from the data's start to its end, rounded to the next tick, unless limited.
AxisTicks timeAxis(const PlotInput& input) {
  if (input.options.timeLimits) return limitTicks(input.options.timeLimits->low, input.options.timeLimits->high, 10);
  double low, high;
  dataRange(input, timeColumn, low, high);
  // Data from 0.2 to 3 s gets an axis from 0. A negative start is kept, and so is a range of a
  // single time.
  if (low > 0 && low < high) low = 0.0;  // transients are read from their start
  return closeTicks(low, high, 10);
}

AxisTicks valueAxis(const PlotInput& input, const std::string& column) {
  // The first entry for the column wins, and its limits replace the data's range altogether.
  for (const PanelLimits& l : input.options.valueLimits)
    if (l.column == column) return limitTicks(l.limits.low, l.limits.high, 4);
  double low, high;
  dataRange(input, column, low, high);
  return roundTicks(low, high, 4);
}

void setColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

// A style without dashes passes a count of 0, which cairo takes as a solid line.
void applyStyle(cairo_t* cr, const LineStyle& style) {
  cairo_set_line_width(cr, style.width);
  cairo_set_dash(cr, style.dashes.data(), static_cast<int>(style.dashes.size()), 0.0);
  setColour(cr, style.colour);
}

// Dashes set by applyStyle or drawFrame stay in the context until replaced, so solid strokes must
// clear them.
void solidLine(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_dash(cr, nullptr, 0, 0.0);
}

double xOf(double t, const Rect& box, const AxisTicks& tx) {
  return box.x0 + fractionOf(t, tx.low, tx.high) * (box.x1 - box.x0);
}
// Page y grows downwards, so the fraction is taken off the bottom edge and larger values land
// higher.
double yOf(double v, const Rect& box, const AxisTicks& ty) {
  return box.y1 - fractionOf(v, ty.low, ty.high) * (box.y1 - box.y0);
}

// One polyline a run, broken where a value is missing.
void drawCurve(cairo_t* cr, const record::RunRecord& run, std::string_view column, const Rect& box,
               const AxisTicks& tx, const AxisTicks& ty) {
  // Only the span of the time axis is asked for, thinned to at most a few points per page point,
  // which keeps vector files of long records small.
  const std::vector<CurvePoint> points = curvePoints(run, column, tx.low, tx.high, curveIntervals);
  if (points.empty()) return;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double x = xOf(points[i].t, box, tx), y = yOf(points[i].v, box, ty);
    // A point marked `breaks` starts a new subpath, so no line bridges the gap before it; the
    // first point has nothing to join and always moves.
    if (i > 0 && !points[i].breaks) {
      cairo_line_to(cr, x, y);
    } else {
      cairo_move_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
}

// The band of panel `p`, filled light grey. Bins that no run's sample fell into are
// passed over: the samples are sparser than the bins in places.
void drawBand(cairo_t* cr, const RunSpread& spread, std::size_t p, const Rect& box, const AxisTicks& tx,
              const AxisTicks& ty) {
  // The outline runs along the upper edge from left to right, back along the lower edge, and is
  // then closed. Both passes skip NaN bins, so the neighbours of an empty bin are joined by
  // straight lines.
  if (p >= spread.low.size()) return;
  const std::vector<double>& low = spread.low[p];
  const std::vector<double>& high = spread.high[p];
  auto x = [&](std::size_t i) { return xOf(spread.binTime(i), box, tx); };
  auto y = [&](double v) { return yOf(v, box, ty); };
  bool any = false;
  for (std::size_t i = 0; i < high.size(); ++i) {
    if (std::isnan(high[i])) continue;
    if (any)
      cairo_line_to(cr, x(i), y(high[i]));
    else
      cairo_move_to(cr, x(i), y(high[i]));
    any = true;
  }
  if (!any) return;
  // The index is unsigned, so it is tested before it is decremented: three bins are visited as 2,
  // 1, 0 and the loop ends without wrapping round.
  for (std::size_t i = low.size(); i-- > 0;)
    if (!std::isnan(low[i])) cairo_line_to(cr, x(i), y(low[i]));
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
  // The path is kept after filling because the same outline is stroked next.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  solidLine(cr, 0.3);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// The marker of the k-th measured record: circle, square, triangle, diamond, cross.
void addMarker(cairo_t* cr, std::size_t k, double x, double y) {
  // Only adds to the current path; the caller sets the line and strokes. Shapes repeat after five,
  // so the record with k = 5 gets the circle again.
  constexpr double r = 1.8;
  // Without a new subpath cairo_arc would draw a line from the previous marker to the circle.
  cairo_new_sub_path(cr);
  switch (k % 5) {
    case 0: cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi); break;
    case 1: cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r); break;
    case 2:
      cairo_move_to(cr, x, y - 1.2 * r);
      cairo_line_to(cr, x + 1.1 * r, y + 0.8 * r);
      cairo_line_to(cr, x - 1.1 * r, y + 0.8 * r);
      cairo_close_path(cr);
      break;
    case 3:
      cairo_move_to(cr, x, y - 1.3 * r);
      cairo_line_to(cr, x + 1.3 * r, y);
      cairo_line_to(cr, x, y + 1.3 * r);
      cairo_line_to(cr, x - 1.3 * r, y);
      cairo_close_path(cr);
      break;
    default:
      cairo_move_to(cr, x - r, y - r);
      cairo_line_to(cr, x + r, y + r);
      cairo_move_to(cr, x - r, y + r);
      cairo_line_to(cr, x + r, y - r);
      break;
  }
}

void drawMarkers(cairo_t* cr, std::size_t k, const record::SampleRows& table, std::string_view column,
                 const Rect& box, const AxisTicks& tx, const AxisTicks& ty) {
  const std::size_t cv = table.columnIndex(column);
  if (cv == record::SampleRows::npos) return;
  // Rounded up so that the limit holds: 400 rows give a stride of 1, 401 rows a stride of 2 (201
  // markers), and 1000 rows a stride of 3 (334 markers).
  const std::size_t stride = std::max<std::size_t>(1, (table.rowCount() + maxMarkers - 1) / maxMarkers);
  for (std::size_t r = 0; r < table.rowCount(); r += stride) {
    // The time is read from the table's first column by position, not looked up by name.
    const double t = table.row(r)[0];
    const double v = table.row(r)[cv];
    if (!std::isfinite(v)) continue;
    addMarker(cr, k, xOf(t, box, tx), yOf(v, box, ty));
  }
  // All markers form one path and are stroked together, unfilled, so curves show through them. The
  // black and the solid line replace the style of the last curve.
  cairo_set_source_rgb(cr, 0, 0, 0);
  solidLine(cr, 0.6);
  cairo_stroke(cr);
}

void drawFrame(cairo_t* cr, const Rect& box, const AxisTicks& tx, const AxisTicks& ty, std::string_view label,
               bool timeLabels) {
  // Grid at the ticks, thin and dotted, then the frame over it.
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  // Dashes of 0.6 pt with gaps of 2.4 pt; solidLine clears them before the frame is drawn.
  const double dots[] = {0.6, 2.4};
  cairo_set_line_width(cr, 0.35);
  cairo_set_dash(cr, dots, 2, 0.0);
  for (double v : ty.values) {
    const double y = yOf(v, box, ty);
    cairo_move_to(cr, box.x0, y);
    cairo_line_to(cr, box.x1, y);
  }
  for (double t : tx.values) {
    const double x = xOf(t, box, tx);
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
    const double y = yOf(v, box, ty);
    cairo_move_to(cr, box.x0 - 3, y);
    cairo_line_to(cr, box.x0, y);
    showText(cr, box.x0 - 5, y + 3, tickLabel(v, ty), Align::right);
  }
  cairo_stroke(cr);
  // Every panel gets the tick marks, but the numbers only where timeLabels is set, which
  // drawPlotPage does for the lowest panel.
  for (double t : tx.values) {
    const double x = xOf(t, box, tx);
    cairo_move_to(cr, x, box.y1);
    cairo_line_to(cr, x, box.y1 + 3);
    // Low enough that the first clears the value axis' lowest label beside it.
    if (timeLabels) showText(cr, x, box.y1 + 13.5, tickLabel(t, tx), Align::centre);
  }
  cairo_stroke(cr);

  // The quantity and its unit, up the left side.
  useFont(cr, 9);
  // The origin moves to the middle of the panel's height and turns a quarter anticlockwise, so
  // text centred at 0 reads upwards. The restore keeps the turn from everything drawn later.
  cairo_save(cr);
  cairo_translate(cr, 22, (box.y0 + box.y1) / 2);
  cairo_rotate(cr, -std::numbers::pi / 2);
  showText(cr, 0, 0, label, Align::centre);
  cairo_restore(cr);
}

// A run's items on one line: "3: R1 = 0.7 Ω, Mc = 120 N·m".
std::string legendLine(const std::vector<std::string>& items) {
  std::string line;
  // Nothing before the first item, a space after it since it already ends in a colon, and commas
  // from there on.
  for (std::size_t i = 0; i < items.size(); ++i) line += (i == 0 ? "" : i == 1 ? " " : ", ") + items[i];
  return line;
}

std::string shortFigure(double v) {
  char buffer[32];
  // Three significant digits: 0.012345 becomes "0.0123" and 1234 becomes "1.23e+03".
  std::snprintf(buffer, sizeof buffer, "%.3g", v);
  return buffer;
}

// What unit a column's values have: the part of its label after the comma.
std::string unitOf(const std::string& column) {
  // "W2_rad_s" has the label "W2, rad/s" and gives "rad/s"; "stage" has no comma and gives an
  // empty string.
  const std::string label = columnLabel(column);
  const std::size_t comma = label.find(", ");
  return comma == std::string::npos ? std::string() : label.substr(comma + 2);
}
std::string symbolOf(const std::string& column) {
  const std::string label = columnLabel(column);
  // When the label has no comma, find returns npos and substr keeps the whole label.
  return label.substr(0, label.find(", "));
}

// A cursor down the legend column: y_ is the baseline of the next line, and each method that
// writes text draws there and moves it down. Nothing here stops at the bottom of the page, so
// callers ask room() first. The layout is held by reference and must outlive the legend.
class Legend {
 public:
  Legend(cairo_t* cr, const Layout& layout) : cr_(cr), layout_(layout), y_(top + 6) {}

  // True if the last of `lines` further lines still has its baseline at or above the panels'
  // bottom. On the default page room(2) holds while y_ is at most 533.28.
  bool room(double lines = 1) const { return y_ + legendLineHeight * (lines - 1) <= layout_.bottom; }

  void heading(const std::string& text) {
    y_ += 2;
    useFont(cr_, 8, true);
    showText(cr_, layout_.legendX, y_, fittedText(cr_, text, layout_.legendRight - layout_.legendX));
    useFont(cr_, 8);
    y_ += legendLineHeight;
  }
  void line(const std::string& text, double indent = 0, double size = 8) {
    useFont(cr_, size);
    // The indent also shortens the width left for the text, so an indented line is cut at the same
    // right edge.
    const double x = layout_.legendX + indent;
    showText(cr_, x, y_, fittedText(cr_, text, layout_.legendRight - x));
    useFont(cr_, 8);
    y_ += legendLineHeight;
  }
  void runLine(const LineStyle& style, const std::string& text) {
    // The sample lies 3 pt above the baseline, level with the letters. Black is set again
    // afterwards, as the text would otherwise take the run's colour.
    applyStyle(cr_, style);
    cairo_move_to(cr_, layout_.legendX, y_ - 3);
    cairo_line_to(cr_, layout_.legendX + sampleLength, y_ - 3);
    cairo_stroke(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    line(text, sampleLength + 6);
  }
  void markerLine(std::size_t k, const std::string& text) {
    // Three markers spread over the sample's length. They take the colour in force, while
    // solidLine clears a dash that runLine may have left.
    for (double mx : {6.0, 14.0, 22.0}) addMarker(cr_, k, layout_.legendX + mx, y_ - 3);
    solidLine(cr_, 0.6);
    cairo_stroke(cr_);
    line(text, sampleLength + 6);
  }
  // The band of many runs: a grey swatch.
  void bandLine(const std::string& text) {
    cairo_rectangle(cr_, layout_.legendX, y_ - 7, sampleLength, 7);
    cairo_set_source_rgb(cr_, 0.82, 0.82, 0.82);
    cairo_fill(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    line(text, sampleLength + 6);
  }
  void space(double points) { y_ += points; }
  double y() const { return y_; }

 private:
  static constexpr double sampleLength = 28;
  cairo_t* cr_;
  const Layout& layout_;
  double y_;
};

void drawLegend(cairo_t* cr, const PlotInput& input, const Layout& layout) {
  Legend legend(cr, layout);
  useFont(cr, 8);
  if (input.spread) {
    legend.bandLine("all " + std::to_string(input.spread->runCount) + " runs: their span");
    legend.space(3);
  }
  // items[i] belongs to input.runs[i], the same index that picks the line style, so the groups
  // below may list runs in another order without mixing them up.
  auto items = legendItems(input.runs);
  // A run named among many says why: "12 (highest peak I):".
  for (std::size_t i = 0; i < input.runs.size() && i < input.roles.size(); ++i)
    if (!input.roles[i].empty() && !items[i].empty())
      items[i][0] = std::to_string(input.runs[i].number) + " (" + input.roles[i] + "):";
  const auto groups = runsByProgram(input.runs);
  const bool colour = input.options.colour;
  std::size_t shown = 0;
  for (const ProgramRuns& group : groups) {
    // A heading appears only when there are several programs, and only if a line fits under it.
    if (groups.size() > 1) {
      if (!legend.room(2)) break;
      legend.heading(group.program);
    }
    for (std::size_t i : group.runs) {
      // Asking for two lines keeps one free for the count of runs left out. This break ends only
      // the inner loop, but the next group's heading test then fails too, since y_ never goes back
      // up.
      if (!legend.room(2)) break;
      legend.runLine(lineStyle(i, colour), legendLine(items[i]));
      ++shown;
    }
  }
  // With 40 runs of which 30 fitted, this writes "… 10 more runs".
  if (shown < input.runs.size()) legend.line("… " + std::to_string(input.runs.size() - shown) + " more runs");
  if (const std::string note = styleNote(input.runs.size(), colour); !note.empty() && legend.room(2)) {
    legend.space(2);
    legend.line(note, 0, 7);
  }

  for (std::size_t k = 0; k < input.measured.size(); ++k) {
    const MeasuredSeries& m = input.measured[k];
    if (!legend.room(2)) break;
    legend.space(4);
    legend.markerLine(k, "measured: " + m.name);
    bool any = false;
    for (std::size_t i = 0; i < input.runs.size(); ++i) {
      std::string text;
      // Starts at 1 because column 0 holds the time. Columns for which differenceTo gives no
      // result are passed over.
      for (std::size_t c = 1; c < m.samples.columns.size(); ++c) {
        const std::string& column = m.samples.columns[c];
        const auto d = differenceTo(m.samples, input.runs[i].record.samples, column);
        if (!d) continue;
        const std::string unit = unitOf(column);
        text += (text.empty() ? "" : ", ") + symbolOf(column) + " " + shortFigure(d->rms) + " / " +
                shortFigure(d->largest) + (unit.empty() ? "" : " " + unit);
      }
      // A run with nothing to compare gets no line.
      if (text.empty()) continue;
      // The caption waits for the first run that has a difference, so a record without any gets
      // none. It needs room for itself, one run and a spare line.
      if (!any) {
        if (!legend.room(3)) break;
        legend.line("RMS / largest difference to run", 6, 7);
        any = true;
      }
      // The spare line is spent on the "…" that shows the list was cut short.
      if (!legend.room(2)) {
        legend.line("…", 6, 7);
        break;
      }
      legend.line(std::to_string(input.runs[i].number) + ": " + text, 6, 7);
    }
  }
  if (!input.measured.empty() && legend.room(3)) {
    legend.space(2);
    legend.line("measured − calculated at the measured times", 0, 6.5);
    legend.line("within each run, the run interpolated linearly", 0, 6.5);
  }
}

}  // namespace

std::string plotTitle(const PlotInput& input) {
  if (!input.options.title.empty()) return input.options.title;
  // The views point into the run records, which stay unchanged while the set lives.
  std::unordered_set<std::string_view> programs;
  std::string title;
  for (const PlotRun& run : input.runs)
    if (programs.insert(run.record.program).second) title += (title.empty() ? "" : ", ") + run.record.program;
  if (title.empty()) title = "no runs";
  const std::size_t n = input.runCount();
  title += ": " + std::to_string(n) + (n == 1 ? " run" : " runs");
  return title;
}

// Expects user space in points with the origin at the top left; writePlot scales the context to
// that for a PNG.
void drawPlotPage(cairo_t* cr, const PlotInput& input) {
  const Layout layout(input);
  // A new image surface starts out black, so the white ground has to come first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  useFont(cr, 10, true);
  showText(cr, left, top - 14, fittedText(cr, plotTitle(input), input.options.width - 2 * left));

  // One time axis serves all panels, so that equal times stand above one another.
  const AxisTicks tx = timeAxis(input);
  const std::vector<std::string>& columns = input.options.columns;
  for (std::size_t p = 0; p < columns.size(); ++p) {
    const Rect box = layout.panel(p);
    const AxisTicks ty = valueAxis(input, columns[p]);
    // Drawn before the clip is set, because the tick marks and labels lie outside the box.
    drawFrame(cr, box, tx, ty, columnLabel(columns[p]), p + 1 == columns.size());
    // Limits of an axis may cut through the data, so drawing is clipped to the box. Clips can only
    // shrink; without the restore the next panel would be clipped away.
    cairo_save(cr);
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr);
    // Later drawing covers earlier: the band lies under the curves and the markers on top.
    if (input.spread) drawBand(cr, *input.spread, p, box, tx, ty);
    for (std::size_t i = 0; i < input.runs.size(); ++i) {
      // The same index and colour option as in drawLegend, so that each curve matches its sample
      // in the legend.
      applyStyle(cr, lineStyle(i, input.options.colour));
      drawCurve(cr, input.runs[i].record, columns[p], box, tx, ty);
    }
    for (std::size_t k = 0; k < input.measured.size(); ++k)
      drawMarkers(cr, k, input.measured[k].samples, columns[p], box, tx, ty);
    cairo_restore(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  useFont(cr, 9);
  showText(cr, (left + layout.right) / 2, layout.bottom + 28, timeLabel, Align::centre);
  drawLegend(cr, input, layout);
}

}  // namespace edrive::plot
