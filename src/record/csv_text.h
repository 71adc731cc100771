#pragma once

// CSV text as RFC 4180 has it: fields separated by commas, records ended by CRLF, a
// field quoted when it holds a comma, a quote or a line end, quotes doubled inside.
// Numbers are written in the shortest form that reads back to the same double, with
// '.' as the decimal point whatever the locale.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edrive::record {

void appendField(std::string& out, std::string_view field);
// A finite number; NaN and infinities are refused (std::invalid_argument), since
// nothing non-finite may reach a file.
void appendNumber(std::string& out, double value);
void appendInteger(std::string& out, long long value);
inline void endRecord(std::string& out) { out += "\r\n"; }

// How the reading of one record ended.
enum class RecordEnd {
  lineEnd,    // a whole record with its line end
  endOfText,  // the text ended inside the record: a record without its line end
  malformed,  // a quote where none may stand
};

struct CsvRecord {
  std::vector<std::string> fields;
  RecordEnd end = RecordEnd::lineEnd;
};

// Reads the record that starts at `pos` and moves `pos` past it. Line ends may be
// CRLF or LF. At the end of the text, gives no fields and endOfText.
CsvRecord readRecord(std::string_view text, std::size_t& pos, char separator = ',');

// A number cell as appendNumber writes it (and any decimal number with an optional
// exponent and surrounding blanks); nullopt for anything else, the empty cell included.
// `decimalComma` takes ',' as the decimal point as well.
std::optional<double> parseNumberCell(std::string_view cell, bool decimalComma = false);
std::optional<long long> parseIntegerCell(std::string_view cell);

}  // namespace edrive::record
