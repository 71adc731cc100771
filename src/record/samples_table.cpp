/*
 * Writes sample rows as CSV text, each led by its run's number, and sorts them back into one table
 * a run by that number. Whether a run was committed is not known here: rows of a run without a
 * runs.csv row are parsed too, and readResults never looks them up.
 */
#include "record/samples_table.h"

#include "record/csv_text.h"
#include "record/results_error.h"

namespace edrive::record {

std::string samplesHeaderLine(const std::vector<std::string>& columns) {
  std::string out = "run";
  for (const std::string& c : columns) {
    out += ',';
    appendField(out, c);
  }
  endRecord(out);
  return out;
}

void appendSampleRows(std::string& out, const SampleTable& samples, int number) {
  for (std::size_t r = 0; r < samples.rowCount(); ++r) {
    appendInteger(out, number);
    for (double v : samples.row(r)) {
      out += ',';
      appendNumber(out, v);
    }
    endRecord(out);
  }
}

SamplesFile parseSamplesFile(std::string_view text, std::string_view fileName) {
  SamplesFile file;
  std::size_t pos = 0;
  CsvRecord head = readRecord(text, pos);
  if (head.end != RecordEnd::lineEnd) return file;
  if (head.fields.empty() || head.fields[0] != "run")
    throw ResultsError(std::string(fileName) + " line 1: not the header of a samples table");
  file.columns.assign(head.fields.begin() + 1, head.fields.end());
  std::vector<double> row(file.columns.size());
  std::size_t line = 1;
  while (pos < text.size()) {
    ++line;
    CsvRecord rec = readRecord(text, pos);
    if (rec.end == RecordEnd::endOfText) break;  // torn tail
    auto fail = [&](const std::string& what) {
      throw ResultsError(std::string(fileName) + " line " + std::to_string(line) + ": " + what);
    };
    if (rec.end == RecordEnd::malformed || rec.fields.size() != head.fields.size())
      fail("not as many cells as the header has");
    auto number = parseIntegerCell(rec.fields[0]);
    if (!number || *number < 1 || *number > 1000000000) fail("not a run number: " + rec.fields[0]);
    for (std::size_t i = 0; i < row.size(); ++i) {
      auto v = parseNumberCell(rec.fields[i + 1]);
      if (!v) fail("not a number: " + rec.fields[i + 1]);
      row[i] = *v;
    }
    // The first row of a run creates its table, which needs its columns before addRow checks the
    // width. Rows numbered 1, 1, 2 give two tables, of two rows and one.
    SampleTable& table = file.runs[static_cast<int>(*number)];
    if (table.columns.empty()) table.columns = file.columns;
    table.addRow(row);
  }
  return file;
}

}  // namespace edrive::record
