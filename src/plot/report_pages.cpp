/*
 * Lays out the text pages of the report: the first run's parameters in two columns, then a table
 * of all runs. runsTable first turns the runs into strings, so that drawRunsPages can measure
 * every cell and choose a font size before it draws. Both page loops start each page with heading,
 * which clears it, and end it with cairo_show_page.
 */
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

// Six significant digits are what a table is read for; the files keep every digit.
std::string shortNumber(double v) {
  // The longest result, such as "-1.23457e-308", has 13 characters, so the buffer is ample and the
  // error code is not tested.
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  return std::string(buffer, r.ptr);
}

// Paints the whole page white before writing the title, so it must come before anything else on
// the page.
void heading(cairo_t* cr, const std::string& text) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  useFont(cr, 12, true);
  showText(cr, margin, margin, text);
}

void rule(cairo_t* cr, double x0, double x1, double y) {
  cairo_set_line_width(cr, 0.5);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

// Fills the left column, then the right. A column holds (595.28 - 40 - 68) / 12 = 40 whole lines,
// so a page takes 80 entries.
void drawParameterPages(cairo_t* cr, const PlotRun& run) {
  const auto& entries = run.record.entries;
  const double columnWidth = (pageWidth - 2 * margin) / 2;
  const double first = margin + 28;
  const std::size_t perColumn = static_cast<std::size_t>((pageHeight - margin - first) / lineHeight);
  // The test for start == 0 gives an empty parameter set one page with its heading.
  for (std::size_t start = 0; start < entries.size() || start == 0; start += 2 * perColumn) {
    heading(cr, "Parameter set of run " + std::to_string(run.number) + " (" + run.record.program + ", " +
                    run.record.stamp + ")");
    useFont(cr, 8);
    for (std::size_t i = start; i < std::min(entries.size(), start + 2 * perColumn); ++i) {
      const auto& e = entries[i];
      const std::size_t k = i - start;
      const double x = margin + (k / perColumn) * columnWidth;
      const double y = first + (k % perColumn) * lineHeight;
      showText(cr, x + 18, y, std::to_string(e.number), Align::right);
      std::string what = e.text.empty() ? e.name : e.text;
      // The label is added unless it equals the name or already occurs in the text.
      if (!e.label.empty() && e.label != e.name && e.text.find(e.label) == std::string::npos)
        what += " " + e.label;
      // The text may be about 251 pt wide from x + 26, which leaves some 54 pt before the right
      // edge of the value. The size test ends the loop for very short strings.
      while (what.size() > 4 && textWidth(cr, what) > columnWidth - 130) {
        // Shorten by whole UTF-8 characters.
        std::size_t cut = what.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) --cut;
        what = what.substr(0, cut);
        if (textWidth(cr, what + "…") <= columnWidth - 130) what += "…";
      }
      showText(cr, x + 26, y, what);
      showText(cr, x + columnWidth - 50, y, valueText(e.value), Align::right);
      showText(cr, x + columnWidth - 46, y, e.unit);
    }
    cairo_show_page(cr);
    if (entries.empty()) break;
  }
}

// `rows` and `refused` run in parallel, one element a run, and each row has as many cells as the
// header.
struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> refused;  // a refused row's message runs across its empty result cells
};

Table runsTable(const PlotInput& input) {
  Table table;
  const std::vector<std::string> differing = differingEntries(input.runs);
  // The source of each run is named when the runs come from several directories.
  auto directoryOf = [](const PlotRun& run) { return run.origin.substr(0, run.origin.rfind('/')); };
  bool origins = false;
  // Compared with the first run only: one differing directory is enough to add the column. Without
  // runs the loop body, and with it front(), is not reached.
  for (const PlotRun& run : input.runs) origins |= directoryOf(run) != directoryOf(input.runs.front());
  table.header = {"run"};
  if (origins) table.header.push_back("from");
  for (const std::string& name : differing) {
    std::string head = name;
    // The heading takes label and unit from the first run; if that run lacks the entry, the bare
    // name stays.
    for (const auto& e : input.runs.front().record.entries)
      if (e.name == name) head = (e.label.empty() ? e.name : e.label) + (e.unit.empty() ? "" : ", " + e.unit);
    table.header.push_back(head);
  }
  // These nine headings must match the order of the cells pushed below, and drawRunsPages counts
  // back nine columns to find the outcome.
  for (const char* h : {"outcome", "end, s", "switches, s", "peak I, A", "A, J", "Р, J", "efficiency",
                        "Iквt, A²·s", "IквR, A²·s"})
    table.header.push_back(h);
  for (const PlotRun& run : input.runs) {
    const record::RunRecord& r = run.record;
    std::vector<std::string> row = {std::to_string(run.number)};
    if (origins) row.push_back(run.origin);
    for (const std::string& name : differing) {
      // Stays empty when this run has no such entry, so that the later cells keep their columns.
      std::string cell;
      for (const auto& e : r.entries)
        if (e.name == name) cell = valueText(e.value);
      row.push_back(cell);
    }
    if (r.outcome == record::Outcome::refused) {
      row.push_back("refused " + std::to_string(r.errorNumber) + ": " + r.message);
      // Pads the row with empty cells to the header's length; the message has free space to its
      // right.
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
    table.refused.push_back(r.outcome == record::Outcome::refused);
  }
  return table;
}

void drawRunsPages(cairo_t* cr, const PlotInput& input) {
  const Table table = runsTable(input);
  // The nine result columns come last: with "run" and two differing entries the header has 12
  // cells, and the outcome is at index 3.
  const std::size_t outcomeColumn = table.header.size() - 9;
  // Column widths from the texts; a refusal's message may run across the result columns.
  double size = 8;
  std::vector<double> widths;
  // Tries 8 pt, then half a point less each time, until the columns with 10 pt after each fit the
  // 761.89 pt between the margins. Refusal messages are left out of the widths, as one long
  // message would shrink the whole table.
  for (; size >= 5; size -= 0.5) {
    useFont(cr, size);
    widths.assign(table.header.size(), 0.0);
    for (std::size_t c = 0; c < table.header.size(); ++c) widths[c] = textWidth(cr, table.header[c]);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
      for (std::size_t c = 0; c < table.rows[r].size(); ++c)
        if (c != outcomeColumn || !table.refused[r])
          widths[c] = std::max(widths[c], textWidth(cr, table.rows[r][c]));
    double total = 0;
    for (double w : widths) total += w + 10;
    if (total <= pageWidth - 2 * margin) break;
  }
  const double first = margin + 30;
  // (595.28 - 40 - 70) / 12 gives 40 rows a page, so a 41st run opens a page headed "Runs
  // (continued)".
  const std::size_t perPage = static_cast<std::size_t>((pageHeight - margin - first) / lineHeight);
  std::size_t page = 0;
  for (std::size_t start = 0; start < table.rows.size() || start == 0; start += perPage, ++page) {
    heading(cr, "Runs" + (page ? " (continued)" : std::string()));
    useFont(cr, size, true);
    double x = margin;
    for (std::size_t c = 0; c < table.header.size(); ++c) {
      showText(cr, x, first - 4, table.header[c]);
      x += widths[c] + 10;
    }
    // x has already passed the gap after the last column, so 10 is taken off again.
    rule(cr, margin, x - 10, first);
    useFont(cr, size);
    for (std::size_t r = start; r < std::min(table.rows.size(), start + perPage); ++r) {
      x = margin;
      // The first row's baseline is one line below the rule; the 40th is at 550 pt, still above
      // the bottom margin.
      const double y = first + (r - start + 1) * lineHeight;
      for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
        showText(cr, x, y, table.rows[r][c]);
        x += widths[c] + 10;
      }
    }
    cairo_show_page(cr);
    if (table.rows.empty()) break;
  }
}

}  // namespace

// Without runs there is no first parameter set to show, but the table page is still drawn with its
// headings.
void drawReportPages(cairo_t* cr, const PlotInput& input) {
  if (!input.runs.empty()) drawParameterPages(cr, input.runs.front());
  drawRunsPages(cr, input);
}

}  // namespace edrive::plot
