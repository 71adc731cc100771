/*
 * Checks CSV writing and reading. Writing goes through appendField and appendNumber, which add to
 * a string. Reading goes through readRecord, which splits one record off a text and moves the
 * position along, and parseNumberCell, which turns a cell into a number or nothing. Numbers are
 * written and read back in one loop, so the two sides must agree exactly.
 */
#include "record/csv_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace edrive::record {
namespace {

TEST(CsvText, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"Iквt", "Iквt"},
      {"a,b", "\"a,b\""},
      {"say \"no\"", "\"say \"\"no\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const Case& c : cases) {
    std::string out;
    appendField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
}

TEST(CsvText, NumbersAreShortestAndReadBackExactly) {
  struct Case {
    double value;
    const char* written;
  } cases[] = {
      {0.0, "0"},
      {125.0, "125"},
      {0.1, "0.1"},
      {-0.002, "-0.002"},
      {1.0 / 3.0, "0.3333333333333333"},
      {64.4 * 0.3, "19.32"},
      {1e21, "1e+21"},
      {2e-5, "2e-05"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    std::string out;
    appendNumber(out, c.value);
    EXPECT_EQ(out, c.written) << c.value;
    auto back = parseNumberCell(out);
    ASSERT_TRUE(back) << out;
    EXPECT_EQ(*back, c.value) << out;
  }
  // A value that is not finite must throw rather than end up in a cell; parseNumberCell refuses
  // the text nan as well.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    std::string out;
    EXPECT_THROW(appendNumber(out, bad), std::invalid_argument);
  }
}

TEST(CsvText, NumberCellsTakeADecimalCommaOnlyWhenAsked) {
  // The flag decides whether 12,5 is 12.5 or no number at all, and the default is no number.
  EXPECT_EQ(parseNumberCell("12,5", true), 12.5);
  EXPECT_FALSE(parseNumberCell("12,5"));
  EXPECT_FALSE(parseNumberCell(""));
  EXPECT_FALSE(parseNumberCell("nan"));
  EXPECT_FALSE(parseNumberCell("1.5x"));
  EXPECT_EQ(parseNumberCell(" -1.5e3 "), -1500.0);
}

TEST(CsvText, RecordsEndAtTheirLineEndOutsideQuotes) {
  using F = std::vector<std::string>;
  struct Case {
    const char* text;
    F fields;
    RecordEnd end;
    // Where the position must stand afterwards: behind the line end (a,b with CR LF is 5
    // characters), at the end of a torn text, or on the character that breaks the rules, such as
    // index 3 in the last row, the b after the closing quote.
    std::size_t next;
  } cases[] = {
      {"a,b\r\nc", {"a", "b"}, RecordEnd::lineEnd, 5},
      {"a,b\nc", {"a", "b"}, RecordEnd::lineEnd, 4},
      {",,\r\n", {"", "", ""}, RecordEnd::lineEnd, 4},
      {"\"x,\"\"y\"\"\r\nz\",2\r\n", {"x,\"y\"\r\nz", "2"}, RecordEnd::lineEnd, 16},
      // Torn: the text stops before the record's line end.
      {"a,b", {"a", "b"}, RecordEnd::endOfText, 3},
      {"a,b\r", {"a", "b"}, RecordEnd::endOfText, 4},
      {"a,\"b\r\n", {"a", "b\r\n"}, RecordEnd::endOfText, 6},
      // Quotes where RFC 4180 allows none.
      {"a\"b\r\n", {}, RecordEnd::malformed, 1},
      {"\"a\"b\r\n", {}, RecordEnd::malformed, 3},
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    CsvRecord rec = readRecord(c.text, pos);
    EXPECT_EQ(rec.end, c.end) << c.text;
    // The fields of a malformed record are not compared, only its end and position.
    if (c.end != RecordEnd::malformed) {
      EXPECT_EQ(rec.fields, c.fields) << c.text;
    }
    EXPECT_EQ(pos, c.next) << c.text;
  }
}

TEST(CsvText, SemicolonSeparatedRecords) {
  std::size_t pos = 0;
  CsvRecord rec = readRecord("t_s;I_A\n0,5;12\n", pos, ';');
  EXPECT_EQ(rec.fields, (std::vector<std::string>{"t_s", "I_A"}));
  // The first call left the position at 8, where the second record starts. With a semicolon as
  // separator the comma is ordinary text, so 0,5 stays one field.
  rec = readRecord("t_s;I_A\n0,5;12\n", pos, ';');
  EXPECT_EQ(rec.fields, (std::vector<std::string>{"0,5", "12"}));
}

}  // namespace
}  // namespace edrive::record
