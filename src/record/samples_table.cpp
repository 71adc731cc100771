/*
 * Writes sample rows as CSV text and reads them back, grouped by run. parseSamplesFile checks the
 * header first, since its cell count is what each later record is measured against, then hands the
 * record to readSampleRow and files the values under their run number. Input that breaks off at
 * the end is tolerated, while a wrong record that has its line end raises ResultsError.
 */
#include "record/samples_table.h"

#include "record/csv_text.h"
#include "record/results_error.h"
#include "record/runs_table.h"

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

void appendSampleRows(std::string& out, const SampleRows& samples, int number) {
  for (std::size_t r = 0; r < samples.rowCount(); ++r) {
    appendInteger(out, number);
    for (double v : samples.row(r)) {
      out += ',';
      appendNumber(out, v);
    }
    endRecord(out);
  }
}

bool couldBeUnfinishedSamplesHeader(const std::vector<std::string>& fields) {
  if (fields.empty()) return true;
  if (fields.size() == 1 ? !std::string_view("run").starts_with(fields[0]) : fields[0] != "run") return false;
  // The last name may be cut anywhere, even right after its comma, so only the names between are
  // checked: "run,t_s," passes, "run,,I_A" does not.
  for (std::size_t i = 1; i + 1 < fields.size(); ++i)
    if (fields[i].empty()) return false;
  return true;
}

// Needs at least one cell; parseSamplesFile ensures this by matching the count with a header that
// begins with "run". On failure `row` may already hold some of the new values, so the caller must
// not use it.
bool readSampleRow(const std::vector<std::string>& fields, int& number, std::vector<double>& row,
                   std::string& error) {
  auto n = parseIntegerCell(fields[0]);
  if (!n || *n < 1 || *n > maxRunNumber) {
    error = "not a run number: " + fields[0];
    return false;
  }
  number = static_cast<int>(*n);
  row.resize(fields.size() - 1);
  for (std::size_t i = 0; i < row.size(); ++i) {
    auto v = parseNumberCell(fields[i + 1]);
    if (!v) {
      error = "not a number: " + fields[i + 1];
      return false;
    }
    row[i] = *v;
  }
  return true;
}

SamplesFile parseSamplesFile(std::string_view text, std::string_view fileName) {
  SamplesFile file;
  std::size_t pos = 0;
  CsvRecord head = readRecord(text, pos);
  if (head.end == RecordEnd::endOfText && couldBeUnfinishedSamplesHeader(head.fields)) return file;
  if (head.end != RecordEnd::lineEnd || head.fields.empty() || head.fields[0] != "run")
    throw ResultsError(std::string(fileName) + " line 1: not the header of a samples table");
  file.columns.assign(head.fields.begin() + 1, head.fields.end());
  std::vector<double> row;
  std::size_t line = 1;
  while (pos < text.size()) {
    ++line;
    CsvRecord rec = readRecord(text, pos);
    auto fail = [&](const std::string& what) {
      throw ResultsError(std::string(fileName) + " line " + std::to_string(line) + ": " + what);
    };
    const bool unended = rec.end == RecordEnd::endOfText;
    // A last row without its line end counts when it is whole; else it is a torn tail.
    if (unended && rec.fields.size() != head.fields.size()) break;
    if (rec.end == RecordEnd::malformed || rec.fields.size() != head.fields.size())
      fail("not as many cells as the header has");
    int number = 0;
    std::string error;
    if (!readSampleRow(rec.fields, number, row, error)) {
      if (unended) break;
      fail(error);
    }
    // The first row of a run creates its table here. The columns must be set before addRow, which
    // throws when the widths differ.
    SampleRows& table = file.runs[number];
    if (table.columns.empty()) table.columns = file.columns;
    table.addRow(row);
  }
  return file;
}

}  // namespace edrive::record
