#include "record/samples_reader.h"

#include <limits>

#include "record/csv_text.h"
#include "record/runs_table.h"
#include "record/file_access.h"
#include "record/results_error.h"
#include "record/samples_table.h"

namespace edrive::record {

void readSampleRows(const std::filesystem::path& path,
                    const std::function<void(const std::vector<std::string>&)>& columns,
                    const std::function<void(int, std::span<const double>)>& row,
                    const std::function<bool(std::string_view)>& wanted) {
  FileHandle file = openIfExists(path);
  if (!file.isOpen()) return;
  const off_t size = fileSize(file.get(), path);
  constexpr std::size_t chunk = 1 << 20;
  std::string text;  // the bytes read and not yet taken as lines
  off_t at = 0;
  bool atEnd = false;
  // The next line with its line end, or the last one without; false past the end.
  std::size_t start = 0;
  auto nextLine = [&](std::string_view& line) {
    for (;;) {
      const std::size_t end = text.find('\n', start);
      if (end != std::string::npos) {
        line = std::string_view(text).substr(start, end + 1 - start);
        start = end + 1;
        return true;
      }
      if (atEnd) {
        if (start >= text.size()) return false;
        line = std::string_view(text).substr(start);
        start = text.size();
        return true;
      }
      text.erase(0, start);
      start = 0;
      const std::size_t want = static_cast<std::size_t>(std::min<off_t>(size - at, static_cast<off_t>(chunk)));
      const std::string more = readRange(file.get(), at, want, path);
      at += static_cast<off_t>(more.size());
      text += more;
      atEnd = more.size() < chunk || at >= size;
    }
  };

  std::string_view line;
  if (!nextLine(line)) return;
  std::size_t pos = 0;
  const CsvRecord head = readRecord(line, pos);
  if (head.end == RecordEnd::endOfText && couldBeUnfinishedSamplesHeader(head.fields)) return;
  if (head.end != RecordEnd::lineEnd || head.fields.empty() || head.fields[0] != "run")
    throw ResultsError(path.string() + " line 1: not the header of a samples table");
  columns(std::vector<std::string>(head.fields.begin() + 1, head.fields.end()));

  std::vector<double> values(head.fields.size() - 1, std::numeric_limits<double>::quiet_NaN());
  std::vector<char> read(values.size(), 1);  // the cells a plain row has read
  if (wanted)
    for (std::size_t i = 0; i < read.size(); ++i) read[i] = wanted(head.fields[i + 1]);
  std::size_t lineNumber = 1;
  // A row of plain cells (no quote, as every row written here is) is read in place,
  // without making a string a cell: the rows are most of what a large directory holds.
  auto readPlainRow = [&](std::string_view text, int& number) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    std::size_t cell = 0;
    for (;;) {
      const std::size_t comma = text.find(',');
      const std::string_view field = text.substr(0, comma);
      if (cell == 0) {
        const auto n = parseIntegerCell(field);
        if (!n || *n < 1 || *n > maxRunNumber) return false;
        number = static_cast<int>(*n);
      } else {
        if (cell > values.size()) return false;
        if (read[cell - 1]) {
          const auto v = parseNumberCell(field);
          if (!v) return false;
          values[cell - 1] = *v;
        }
      }
      ++cell;
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    return cell == head.fields.size();
  };
  while (nextLine(line)) {
    ++lineNumber;
    int plainNumber = 0;
    if (line.ends_with('\n') && line.find('"') == std::string_view::npos && readPlainRow(line, plainNumber)) {
      row(plainNumber, values);
      continue;
    }
    pos = 0;
    const CsvRecord rec = readRecord(line, pos);
    auto fail = [&](const std::string& what) {
      throw ResultsError(path.string() + " line " + std::to_string(lineNumber) + ": " + what);
    };
    const bool unended = rec.end == RecordEnd::endOfText;
    // A last row without its line end counts when it is whole; else it is a torn tail.
    if (unended && rec.fields.size() != head.fields.size()) break;
    if (rec.end == RecordEnd::malformed || rec.fields.size() != head.fields.size() || pos != line.size())
      fail("not as many cells as the header has");
    int number = 0;
    std::string error;
    if (!readSampleRow(rec.fields, number, values, error)) {
      if (unended) break;
      fail(error);
    }
    row(number, values);
  }
}

namespace {
struct HeaderRead {};  // the header is all that is wanted: the rows are not read
}  // namespace

std::vector<std::string> readSampleColumns(const std::filesystem::path& path) {
  std::vector<std::string> columns;
  try {
    readSampleRows(
        path,
        [&](const std::vector<std::string>& c) {
          columns = c;
          throw HeaderRead{};
        },
        [](int, std::span<const double>) {});
  } catch (const HeaderRead&) {
  }
  return columns;
}

}  // namespace edrive::record
