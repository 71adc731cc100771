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
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  return std::string(buffer, r.ptr);
}

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// `text` as it fits `width`: whole, or its longest start of whole characters that fits
// with "…" after it. The width grows with the start's length, so a binary search over
// the character starts finds it with a few measurements.
std::string shortened(cairo_t* cr, const std::string& text, double width) {
  if (textWidth(cr, text) <= width) return text;
  auto fits = [&](std::size_t cut) { return textWidth(cr, text.substr(0, cut) + "…") <= width; };
  std::size_t lo = 0, hi = text.size();  // the cut at lo fits (or is none), the one at hi does not
  while (true) {
    std::size_t mid = lo + (hi - lo) / 2;
    while (mid > lo && continuationByte(text[mid])) --mid;
    if (mid == lo) {  // no character starts in (lo, mid]: try the first after lo
      mid = lo + 1;
      while (mid < hi && continuationByte(text[mid])) ++mid;
      if (mid >= hi) break;
    }
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return text.substr(0, lo) + "…";
}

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

void drawParameterPages(cairo_t* cr, const PlotRun& run) {
  const auto& entries = run.record.entries;
  const double columnWidth = (pageWidth - 2 * margin) / 2;
  const double first = margin + 28;
  const std::size_t perColumn = static_cast<std::size_t>((pageHeight - margin - first) / lineHeight);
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
      if (!e.label.empty() && e.label != e.name && e.text.find(e.label) == std::string::npos)
        what += " " + e.label;
      showText(cr, x + 26, y, shortened(cr, what, columnWidth - 130));
      showText(cr, x + columnWidth - 50, y, e.word.empty() ? valueText(e.value) : e.word, Align::right);
      showText(cr, x + columnWidth - 46, y, e.unit);
    }
    cairo_show_page(cr);
    if (entries.empty()) break;
  }
}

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
  for (const PlotRun& run : input.runs) origins |= directoryOf(run) != directoryOf(input.runs.front());
  bool modes = false;  // a column of the kind of transient, where the runs record it
  for (const PlotRun& run : input.runs) modes |= !modeText(entriesByName(run.record)).empty();
  table.header = {"run"};
  if (origins) table.header.push_back("from");
  if (modes) table.header.push_back("mode");
  const EntriesByName firstEntries = entriesByName(input.runs.front().record);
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
  for (const PlotRun& run : input.runs) {
    const record::RunRecord& r = run.record;
    std::vector<std::string> row = {std::to_string(run.number)};
    if (origins) row.push_back(run.origin);
    const EntriesByName entries = entriesByName(r);
    if (modes) row.push_back(modeText(entries));
    for (const std::string& name : differing) {
      const record::ParameterEntry* e = findEntry(entries, name);
      row.push_back(!e ? std::string() : e->word.empty() ? valueText(e->value) : e->word);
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

void drawRunsPages(cairo_t* cr, const PlotInput& input) {
  const Table table = runsTable(input);
  const std::size_t outcomeColumn = table.header.size() - 9;
  // Column widths from the texts; a refusal's message may run across the result columns.
  double size = 8;
  std::vector<double> widths;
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
    rule(cr, margin, x - 10, first);
    useFont(cr, size);
    for (std::size_t r = start; r < std::min(table.rows.size(), start + perPage); ++r) {
      x = margin;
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

void drawReportPages(cairo_t* cr, const PlotInput& input) {
  if (!input.runs.empty()) drawParameterPages(cr, input.runs.front());
  drawRunsPages(cr, input);
}

}  // namespace edrive::plot
