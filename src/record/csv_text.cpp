/*
 * Writes and reads the cells of separated text. The append functions add one field to a growing
 * string and leave separators and line ends to the caller. readRecord takes one record per call
 * and moves pos past what it consumed, so calling it again with the same pos walks through the
 * text. The cell parsers then turn a field into a number, or into nothing when it does not hold
 * one.
 */
#include "record/csv_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "text/float_chars.h"
#include "text/number_format.h"

namespace edrive::record {

void appendField(std::string& out, std::string_view field) {
  // The comma is the separator assumed here; a field with a comma, quote or line break is quoted
  // and its inner quotes doubled, so a"b becomes "a""b".
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a number that is not finite");
  // The shortest form of a double needs at most 24 characters, so the result code needs no check.
  char buffer[32];
  auto r = toCharsShortest(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

void appendInteger(std::string& out, long long value) {
  char buffer[24];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

// The end value tells how the record stopped. endOfText comes with no fields when nothing was
// left, but with fields when the last line lacks its line end or the text breaks off inside
// quotes. After malformed, pos stays where reading stopped and not at the next record.
CsvRecord readRecord(std::string_view text, std::size_t& pos, char separator) {
  CsvRecord record;
  if (pos >= text.size()) {
    record.end = RecordEnd::endOfText;
    return record;
  }
  std::string field;
  while (true) {
    // One field, at `pos`.
    field.clear();
    if (pos < text.size() && text[pos] == '"') {
      ++pos;
      while (true) {
        if (pos >= text.size()) {
          record.fields.push_back(field);
          record.end = RecordEnd::endOfText;
          return record;
        }
        char c = text[pos++];
        if (c != '"') {
          field += c;
        } else if (pos < text.size() && text[pos] == '"') {
          field += '"';
          ++pos;
        } else {
          break;
        }
      }
      if (pos < text.size() && text[pos] != separator && text[pos] != '\r' && text[pos] != '\n') {
        record.end = RecordEnd::malformed;
        return record;
      }
    } else {
      while (pos < text.size() && text[pos] != separator && text[pos] != '\r' && text[pos] != '\n') {
        if (text[pos] == '"') {
          record.end = RecordEnd::malformed;
          return record;
        }
        field += text[pos++];
      }
    }
    record.fields.push_back(field);
    if (pos >= text.size()) {
      record.end = RecordEnd::endOfText;
      return record;
    }
    char c = text[pos++];
    // The loop runs again even at the end of the text, so "a," gives two fields, the second empty.
    if (c == separator) continue;
    if (c == '\r') {
      if (pos >= text.size()) {
        record.end = RecordEnd::endOfText;  // the LF of the CRLF never came
        return record;
      }
      if (text[pos] != '\n') {
        record.end = RecordEnd::malformed;
        return record;
      }
      ++pos;
    }
    record.end = RecordEnd::lineEnd;
    return record;
  }
}

std::optional<double> parseNumberCell(std::string_view cell, bool decimalComma) {
  if (decimalComma && cell.find(',') != std::string_view::npos) {
    std::string copy(cell);
    for (char& c : copy)
      if (c == ',') c = '.';
    return parseNumber(copy);
  }
  return parseNumber(cell);
}

std::optional<long long> parseIntegerCell(std::string_view cell) {
  long long value = 0;
  auto r = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // from_chars stops at the first character that does not fit, so 12x would pass as 12 without the
  // test of the end pointer.
  if (r.ec != std::errc() || r.ptr != cell.data() + cell.size() || cell.empty()) return std::nullopt;
  return value;
}

}  // namespace edrive::record
