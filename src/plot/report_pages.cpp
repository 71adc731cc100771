#include "plot/report_pages.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "plot/legend_text.h"
#include "plot/page_text.h"

namespace edrive::plot {

namespace {

constexpr double margin = 40.0;
constexpr double lineHeight = 12.0;
constexpr double columnGap = 10.0;

// Six significant digits are what a table is read for; the files keep every digit.
std::string shortNumber(double v) {
  // The longest result, such as "-1.23457e-308", has 13 characters, so the buffer is ample and the
  // error code is not tested.
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  return std::string(buffer, r.ptr);
}

void rule(cairo_t* cr, double x0, double x1, double y) {
  cairo_set_line_width(cr, 0.5);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

// Pages filled from the top: a section goes on the page in hand while it has room
// for its heading and a few lines, else on the next.
class Pages {
 public:
  Pages(cairo_t* cr, const PlotOptions& options) : cr_(cr), width_(options.width), height_(options.height) {}
  ~Pages() {
    if (open_) cairo_show_page(cr_);
  }
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;

  double width() const { return width_; }
  double y() const { return y_; }
  // Room for `lines` more lines below the cursor, on a new page if need be.
  void need(double lines) {
    if (!open_ || y_ + lines * lineHeight > height_ - margin) newPage();
  }
  void advance(double points) { y_ += points; }
  void heading(const std::string& text) {
    need(4);
    if (y_ > margin + 1) y_ += lineHeight;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    useFont(cr_, 12, true);
    showText(cr_, margin, y_, fittedText(cr_, text, width_ - 2 * margin));
    y_ += lineHeight * 1.6;
  }

 private:
  void newPage() {
    if (open_) cairo_show_page(cr_);
    open_ = true;
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    y_ = margin;
  }

  cairo_t* cr_;
  double width_, height_;
  double y_ = margin;
  bool open_ = false;
};

void drawMaking(cairo_t* cr, Pages& pages, const PlotInput& input, const ReportInfo& info) {
  pages.heading(plotTitle(input));
  useFont(cr, 8);
  std::vector<std::pair<std::string, std::string>> lines;
  if (!info.commandLine.empty()) lines.emplace_back("command", info.commandLine);
  lines.emplace_back("version", "drive-plot " + info.version);
  if (!info.date.empty()) lines.emplace_back("made", info.date);
  for (const PlotRun& run : input.runs) {
    std::string what = run.record.program + ", " + run.record.stamp + ", " + run.origin;
    for (const std::string& setting : modeWords(run.record)) what += ", " + setting;
    lines.emplace_back("run " + std::to_string(run.number), what);
  }
  for (const auto& [key, text] : lines) {
    pages.need(1);
    useFont(cr, 8, true);
    showText(cr, margin, pages.y(), key);
    useFont(cr, 8);
    showText(cr, margin + 60, pages.y(), fittedText(cr, text, pages.width() - 2 * margin - 60));
    pages.advance(lineHeight);
  }
}

// Columns field name, the program's own text, value, unit: the name, value and unit
// columns as wide as their widest cell, the text the room between, cut to fit.
void drawParameterSet(cairo_t* cr, Pages& pages, const PlotRun& run) {
  const auto& entries = run.record.entries;
  pages.heading("Parameter set of run " + std::to_string(run.number) + " (" + run.record.program + ", " +
                run.record.stamp + ")");
  useFont(cr, 8);
  std::vector<std::string> values;
  double nameWidth = textWidth(cr, "field"), valueWidth = textWidth(cr, "value"), unitWidth = textWidth(cr, "unit");
  double numberWidth = textWidth(cr, "00");
  for (const auto& e : entries) {
    values.push_back(entryValueText(e));
    numberWidth = std::max(numberWidth, textWidth(cr, std::to_string(e.number)));
    nameWidth = std::max(nameWidth, textWidth(cr, e.name));
    valueWidth = std::max(valueWidth, textWidth(cr, values.back()));
    unitWidth = std::max(unitWidth, textWidth(cr, e.unit));
  }
  // A name or unit of absurd length takes no more than a third of the line.
  const double line = pages.width() - 2 * margin;
  nameWidth = std::min(nameWidth, line / 3);
  unitWidth = std::min(unitWidth, line / 6);
  valueWidth = std::min(valueWidth, line / 4);
  const double xNumber = margin + numberWidth;
  const double xName = xNumber + columnGap;
  const double xText = xName + nameWidth + columnGap;
  const double xUnit = margin + line - unitWidth;
  const double xValueEnd = xUnit - columnGap;
  const double textRoom = std::max(0.0, xValueEnd - valueWidth - columnGap - xText);

  auto header = [&] {
    useFont(cr, 8, true);
    showText(cr, xNumber, pages.y(), "no.", Align::right);
    showText(cr, xName, pages.y(), "field");
    showText(cr, xText, pages.y(), "text");
    showText(cr, xValueEnd, pages.y(), "value", Align::right);
    showText(cr, xUnit, pages.y(), "unit");
    rule(cr, margin, margin + line, pages.y() + 3);
    pages.advance(lineHeight + 2);
    useFont(cr, 8);
  };
  pages.need(3);
  header();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const double before = pages.y();
    pages.need(1);
    if (pages.y() < before) header();  // a new page: the header again
    const double y = pages.y();
    if (e.number > 0) showText(cr, xNumber, y, std::to_string(e.number), Align::right);
    showText(cr, xName, y, fittedText(cr, e.name, nameWidth));
    showText(cr, xText, y, fittedText(cr, e.text, textRoom));
    showText(cr, xValueEnd, y, fittedText(cr, values[i], valueWidth), Align::right);
    showText(cr, xUnit, y, fittedText(cr, e.unit, unitWidth));
    pages.advance(lineHeight);
  }
}

// `rows` and `refused` run in parallel, one element a run, and each row has as many cells as the
// header.
struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> refused;  // a refused row's message runs across its empty result cells
};

Table runsTable(const std::vector<PlotRun>& runs) {
  Table table;
  const std::vector<std::string> differing = differingEntries(runs);
  // The source of each run is named when the runs come from several directories.
  auto directoryOf = [](const PlotRun& run) { return run.origin.substr(0, run.origin.rfind('/')); };
  bool origins = false;
  for (const PlotRun& run : runs) origins |= directoryOf(run) != directoryOf(runs.front());
  bool modes = false;  // a column of the kind of transient, where the runs record it
  for (const PlotRun& run : runs) modes |= !modeText(entriesByName(run.record)).empty();
  table.header = {"run"};
  if (origins) table.header.push_back("from");
  if (modes) table.header.push_back("mode");
  const EntriesByName firstEntries = entriesByName(runs.front().record);
  for (const std::string& name : differing) {
    const record::ParameterEntry* e = findEntry(firstEntries, name);
    if (!e) {
      table.header.push_back(name);
    } else {
      table.header.push_back((e->label.empty() ? e->name : e->label) + (e->unit.empty() ? "" : ", " + e->unit));
    }
  }
  for (const char* h : {"outcome", "end, s", "switches, s", "peak I, A", "A, J", "Р, J", "efficiency",
                        "Iквt, A²·s", "IквR, A²·s"})
    table.header.push_back(h);
  for (const PlotRun& run : runs) {
    const record::RunRecord& r = run.record;
    std::vector<std::string> row = {std::to_string(run.number)};
    if (origins) row.push_back(run.origin);
    const EntriesByName entries = entriesByName(r);
    if (modes) row.push_back(modeText(entries));
    for (const std::string& name : differing) {
      const record::ParameterEntry* e = findEntry(entries, name);
      row.push_back(e ? entryValueText(*e) : std::string());
    }
    if (r.outcome == Outcome::refused) {
      row.push_back("refused " + std::to_string(r.errorNumber) + ": " + r.message);
      row.resize(table.header.size());
    } else {
      row.push_back(record::outcomeName(r.outcome));
      row.push_back(shortNumber(r.endTime));
      std::string switches;
      for (double t : r.switchTimes) switches += (switches.empty() ? "" : " ") + shortNumber(t);
      row.push_back(switches);
      for (double v : {r.peakCurrent, r.mechanicalEnergy, r.electricalEnergy, r.efficiency, r.currentSquaredTime,
                       r.addedResistanceCurrentSquaredTime})
        row.push_back(shortNumber(v));
    }
    table.rows.push_back(std::move(row));
    table.refused.push_back(r.outcome == Outcome::refused);
  }
  return table;
}

// The columns of each block of a table too wide for one: the first column (the run)
// begins every block, the others follow in order while they fit `line`.
std::vector<std::vector<std::size_t>> columnBlocks(const std::vector<double>& widths, double line) {
  std::vector<std::vector<std::size_t>> blocks;
  double x = 0;
  for (std::size_t c = 1; c < widths.size(); ++c) {
    if (blocks.empty() || (blocks.back().size() > 1 && x + widths[c] > line)) {
      blocks.push_back({0});
      x = widths[0] + columnGap;
    }
    blocks.back().push_back(c);
    x += widths[c] + columnGap;
  }
  return blocks;
}

void drawRunsTable(cairo_t* cr, Pages& pages, const std::vector<PlotRun>& runs, const std::string& title) {
  const Table table = runsTable(runs);
  const std::size_t outcomeColumn = table.header.size() - 9;
  const double line = pages.width() - 2 * margin;
  // Column widths from the texts; a refusal's message may run across the result columns.
  // Each cell's own width at the last size measured is kept: a cell no wider than its
  // column is drawn as it is, without measuring it again.
  std::vector<std::vector<double>> cellWidths(table.rows.size());
  auto measure = [&](double size) {
    useFont(cr, size, true);
    std::vector<double> widths(table.header.size(), 0.0);
    for (std::size_t c = 0; c < table.header.size(); ++c) widths[c] = textWidth(cr, table.header[c]);
    useFont(cr, size);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      cellWidths[r].assign(table.rows[r].size(), 0.0);
      for (std::size_t c = 0; c < table.rows[r].size(); ++c)
        if (c != outcomeColumn || !table.refused[r]) {
          cellWidths[r][c] = textWidth(cr, table.rows[r][c]);
          widths[c] = std::max(widths[c], cellWidths[r][c]);
        }
    }
    return widths;
  };
  auto total = [](const std::vector<double>& widths) {
    double sum = 0;
    for (double w : widths) sum += w + columnGap;
    return sum - columnGap;
  };
  // The whole table in one, its type made smaller down to what still reads on paper;
  // wider than that (many differing entries, long directory names, a small page) it
  // goes on in blocks of columns one below the other, each led by the run's number.
  double size = 8;
  std::vector<double> widths = measure(size);
  while (total(widths) > line && size > 6.5) widths = measure(size -= 0.5);
  if (total(widths) > line) widths = measure(size = 7);
  // A column wider than a block can hold is cut to fit.
  for (std::size_t c = 1; c < widths.size(); ++c) widths[c] = std::min(widths[c], line - widths[0] - columnGap);
  std::vector<std::vector<std::size_t>> blocks;
  if (total(widths) > line) {
    blocks = columnBlocks(widths, line);
  } else {
    blocks.emplace_back();
    for (std::size_t c = 0; c < widths.size(); ++c) blocks.back().push_back(c);
  }

  pages.heading(title);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::vector<std::size_t>& columns = blocks[b];
    double right = margin;
    for (std::size_t c : columns) right += widths[c] + columnGap;
    right -= columnGap;
    auto header = [&] {
      useFont(cr, size, true);
      double x = margin;
      for (std::size_t c : columns) {
        showText(cr, x, pages.y(), fittedText(cr, table.header[c], widths[c]));
        x += widths[c] + columnGap;
      }
      rule(cr, margin, right, pages.y() + 4);
      pages.advance(lineHeight + 2);
      useFont(cr, size);
    };
    if (b > 0) pages.advance(lineHeight);
    pages.need(3);
    header();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const double before = pages.y();
      pages.need(1);
      if (pages.y() < before) header();
      double x = margin;
      for (std::size_t c : columns) {
        if (c >= table.rows[r].size()) break;
        // A refusal's message has the rest of the block.
        const bool message = c == outcomeColumn && table.refused[r];
        if (!message && cellWidths[r][c] <= widths[c])
          showText(cr, x, pages.y(), table.rows[r][c]);
        else
          showText(cr, x, pages.y(), fittedText(cr, table.rows[r][c], message ? right - x : widths[c]));
        x += widths[c] + columnGap;
      }
      pages.advance(lineHeight);
    }
  }
}

}  // namespace

void drawReportPages(cairo_t* cr, const PlotInput& input, const ReportInfo& info) {
  Pages pages(cr, input.options);
  drawMaking(cr, pages, input, info);
  // The drawn runs have their entries in full; the table, when there is one, every run.
  for (const ProgramRuns& group : runsByProgram(input.runs)) drawParameterSet(cr, pages, input.runs[group.runs.front()]);
  const std::vector<PlotRun>& all = input.table.empty() ? input.runs : input.table;
  const std::vector<ProgramRuns> groups = runsByProgram(all);
  if (groups.size() == 1) {
    drawRunsTable(cr, pages, all, "Runs");  // all of them in their order: no copy (a sweep may have 10 000)
    return;
  }
  for (const ProgramRuns& group : groups) {
    std::vector<PlotRun> runs;
    for (std::size_t i : group.runs) runs.push_back(all[i]);
    drawRunsTable(cr, pages, runs, "Runs of " + group.program);
  }
}

}  // namespace edrive::plot
