// The number texts of every target against the native standard library's own
// to_chars and from_chars, which they stand in for.

#include "text/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace edrive {
namespace {

std::string ours(std::to_chars_result r, const char* buffer) {
  // The text ends at r.ptr, as to_chars writes no terminating zero. The cast gives both ends the
  // same type, which the string's range constructor needs.
  return r.ec == std::errc{} ? std::string(buffer, static_cast<const char*>(r.ptr)) : "error";
}

std::string scientific(double v) {
  // Ample room: the longest text of these notations, such as -1.7976931348623157e+308, takes 24
  // characters.
  char b[64];
  return ours(toCharsScientific(b, b + sizeof b, v), b);
}
std::string stdScientific(double v) {
  char b[64];
  return ours(std::to_chars(b, b + sizeof b, v, std::chars_format::scientific), b);
}
std::string general17(double v) {
  char b[64];
  return ours(toCharsGeneral(b, b + sizeof b, v, 17), b);
}
std::string stdGeneral17(double v) {
  char b[64];
  return ours(std::to_chars(b, b + sizeof b, v, std::chars_format::general, 17), b);
}
// Without a format the standard takes the shorter notation, so 0.0001 becomes 1e-04; the general
// format below keeps 0.0001, since its exponent is not under -4.
std::string shortest(double v) {
  char b[64];
  return ours(toCharsShortest(b, b + sizeof b, v), b);
}
std::string stdShortest(double v) {
  char b[64];
  return ours(std::to_chars(b, b + sizeof b, v), b);
}
std::string shortestGeneral(double v) {
  char b[64];
  return ours(toCharsShortestGeneral(b, b + sizeof b, v), b);
}
std::string stdShortestGeneral(double v) {
  char b[64];
  return ours(std::to_chars(b, b + sizeof b, v, std::chars_format::general), b);
}
std::string fixed(double v, int precision) {
  // The largest double has 309 digits before the point; with a sign, the point and 1074 decimals
  // that makes 1385 characters.
  std::vector<char> b(1500);
  return ours(toCharsFixed(b.data(), b.data() + b.size(), v, precision), b.data());
}
std::string stdFixed(double v, int precision) {
  std::vector<char> b(1500);
  return ours(std::to_chars(b.data(), b.data() + b.size(), v, std::chars_format::fixed, precision), b.data());
}

const std::vector<double> specialValues = {
    0.0, -0.0, 1.0, -1.0, 0.1, 0.30000000000000004, 100000.0, 1e6, 1e15, 1e16, 1e22, 1e23, 123.456, 5e-324,
    2.2250738585072014e-308, std::numeric_limits<double>::max(), 0.000123, 2.675, 9.999999999999999e22,
    // Where the notations change over: fixed against scientific, %g's -4 and 6.
    1e-4, 1e-5, 0.0001234, 0.00001234, 999999.0, 999999.5, 123456.0, 1234567.0, 1e7, 1.5e7, 12e7, 1e-3,
    -1e-5, 1e100, 1.25e-100};

TEST(FloatChars, ScientificAndGeneralTextsAreTheStandardOnes) {
  for (double v : specialValues) {
    EXPECT_EQ(scientific(v), stdScientific(v)) << v;
    EXPECT_EQ(general17(v), stdGeneral17(v)) << v;
    EXPECT_EQ(shortest(v), stdShortest(v)) << v;
    EXPECT_EQ(shortestGeneral(v), stdShortestGeneral(v)) << v;
  }
  // Short numbers of every size, where the choice of notation matters most.
  for (int e = -330; e <= 310; ++e)
    for (double m : {1.0, 1.5, 2.25, 9.875, 123.0}) {
      const double v = m * std::pow(10.0, e);
      // The largest products overflow, as 123 times 1e307 does; the smallest become subnormal or
      // zero and stay in the test.
      if (!std::isfinite(v)) continue;
      ASSERT_EQ(shortest(v), stdShortest(v)) << v;
      ASSERT_EQ(shortestGeneral(v), stdShortestGeneral(v)) << v;
    }
  // A fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 random(16);
  for (int n = 0; n < 200000; ++n) {
    std::uint64_t bits = random();
    double v;
    // Random bits spread the values over all exponents and both signs, which random decimal
    // numbers would not; infinities and NaNs among them are skipped below.
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    // The message carries the bits, since a streamed double is rounded to a few digits and would
    // not identify the value. ASSERT stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(scientific(v), stdScientific(v)) << bits;
    ASSERT_EQ(general17(v), stdGeneral17(v)) << bits;
    ASSERT_EQ(shortest(v), stdShortest(v)) << bits;
    ASSERT_EQ(shortestGeneral(v), stdShortestGeneral(v)) << bits;
  }
}

TEST(FloatChars, FixedTextsAreExactToTheLastDecimal) {
  // 1074 decimals write out any double exactly, as the smallest is 2 to the power -1074. Fewer
  // decimals test the rounding: 2.675 is stored slightly below its decimal value, so two decimals
  // give 2.67.
  for (double v : specialValues)
    for (int precision : {0, 2, 17, 340, 1074}) EXPECT_EQ(fixed(v, precision), stdFixed(v, precision)) << v;
}

TEST(FloatChars, TooLittleRoomIsAnErrorAsInTheStandard) {
  char b[4];
  EXPECT_EQ(toCharsScientific(b, b + sizeof b, 123.456).ec, std::errc::value_too_large);
  EXPECT_EQ(toCharsFixed(b, b + sizeof b, 123.456, 2).ec, std::errc::value_too_large);
  EXPECT_EQ(toCharsGeneral(b, b + sizeof b, 0.1, 17).ec, std::errc::value_too_large);
  // The tightest case: 0.125 needs five characters, one more than there are.
  EXPECT_EQ(toCharsShortest(b, b + sizeof b, 0.125).ec, std::errc::value_too_large);
  EXPECT_EQ(toCharsShortestGeneral(b, b + sizeof b, 1e-300).ec, std::errc::value_too_large);
}

TEST(FloatChars, ReadingGivesTheStandardValuesAndErrors) {
  // The last two texts lie just below and just above half the smallest subnormal, where rounding
  // turns from zero to 4.9e-324. Likewise 1.7976931348623157e308 is the largest double and the
  // text after it is already out of range.
  const std::vector<std::string> texts = {
      "0",     "-0",        "1.5",     "0.1",    "1e308", "1.7976931348623157e308", "1.7976931348623159e308",
      "1e309", "-1e309",    "4.9e-324", "2e-324", "3e-324", "1e-400", "-1e-400", "0e999999", "0.000e-999",
      "12abc", "abc",       "",        ".5",     "5.",    "1e",  "+1", "inf", "-infinity", "nan",
      "2.4703282292062327e-324", "2.4703282292062328e-324"};
  for (const std::string& t : texts) {
    // Both start from the same value, which the standard leaves untouched on an error, so a write
    // by fromChars in a failed reading shows up in the comparison.
    double a = 42.0;
    double b = 42.0;
    const auto r = fromChars(t.data(), t.data() + t.size(), a);
    const auto s = std::from_chars(t.data(), t.data() + t.size(), b);
    EXPECT_EQ(r.ec, s.ec) << t;
    // How far the reading went counts too: 12abc stops after two characters, and +1 is refused at
    // the start.
    EXPECT_EQ(r.ptr - t.data(), s.ptr - t.data()) << t;
    if (!std::isnan(b)) {
      // Bytes are compared because == would take -0 and 0 for equal.
      EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t;
    }
  }
}

}  // namespace
}  // namespace edrive
