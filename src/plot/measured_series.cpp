/*
 * Reads a whole CSV file into memory, picks the separator from its header, maps the wanted columns
 * to their cells and then converts row by row. A malformed row ends the reading with an error that
 * names its line; no partial series is returned.
 */
#include "plot/measured_series.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "plot/panels.h"
#include "record/csv_text.h"
#include "record/results_error.h"

namespace edrive::plot {

MeasuredSeries readMeasured(const std::filesystem::path& path, const std::vector<std::string>& columns) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw record::ResultsError(path.string() + ": not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw record::ResultsError(path.string() + ": cannot be read");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto fail = [&](std::size_t line, const std::string& what) {
    throw record::ResultsError(path.string() + " line " + std::to_string(line) + ": " + what);
  };

  std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a spreadsheet's BOM
  const std::size_t firstLineEnd = text.find('\n', pos);
  const std::string_view firstLine = std::string_view(text).substr(pos, firstLineEnd - pos);
  // Both conditions are needed: "t_s;I_A" selects semicolons, while a header that has a comma as
  // well stays with commas.
  const bool semicolons =
      firstLine.find(';') != std::string_view::npos && firstLine.find(',') == std::string_view::npos;
  const char separator = semicolons ? ';' : ',';

  record::CsvRecord head = record::readRecord(text, pos, separator);
  if (head.end == record::RecordEnd::malformed || head.fields.empty()) fail(1, "no header");
  std::vector<std::size_t> sourceColumn;  // for each column taken, its cell in a row
  MeasuredSeries series;
  series.name = path.filename().string();
  // Appends the name and its cell index together, so both lists stay in step. A missing name is
  // skipped silently, and of duplicate headers the first counts.
  auto take = [&](std::string_view name) {
    for (std::size_t i = 0; i < head.fields.size(); ++i) {
      if (head.fields[i] == name) {
        series.samples.columns.emplace_back(name);
        sourceColumn.push_back(i);
        return;
      }
    }
  };
  // Time must be taken first, as row[0] is read as the time below. A header "I_A,x,t_s" gives the
  // cells 2, 0 when I_A is wanted.
  take(timeColumn);
  if (sourceColumn.empty()) fail(1, "no column t_s");
  for (const std::string& column : columns) take(column);
  // Only the time was found, so there would be nothing to draw.
  if (sourceColumn.size() == 1) {
    std::string names;
    for (const std::string& column : columns) names += (names.empty() ? "" : ", ") + column;
    fail(1, "none of the columns " + names);
  }

  std::vector<double> row(sourceColumn.size());
  std::size_t line = 1;
  while (pos < text.size()) {
    ++line;
    record::CsvRecord rec = record::readRecord(text, pos, separator);
    if (rec.end == record::RecordEnd::malformed) fail(line, "a stray quote");
    if (rec.fields.size() == 1 && rec.fields[0].empty()) continue;  // a blank line
    if (rec.fields.size() != head.fields.size()) fail(line, "not as many cells as the header has");
    for (std::size_t i = 0; i < sourceColumn.size(); ++i) {
      const std::string& cell = rec.fields[sourceColumn[i]];
      if (cell.empty()) {
        row[i] = NAN;
        continue;
      }
      auto v = record::parseNumberCell(cell, semicolons);
      // Written infinities and NaN are refused, so a NaN in the samples can only mean an empty
      // cell.
      if (!v || !std::isfinite(*v)) fail(line, "not a number: " + cell);
      row[i] = *v;
    }
    // A gap is allowed in a value but not in the time, without which the row has no place on the
    // axis.
    if (std::isnan(row[0])) fail(line, "no time");
    series.samples.addRow(row);
  }
  return series;
}

}  // namespace edrive::plot
