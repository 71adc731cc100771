#include "text/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace edrive {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double maxDouble = std::numeric_limits<double>::max();
constexpr double minNormal = std::numeric_limits<double>::min();
constexpr double minSubnormal = std::numeric_limits<double>::denorm_min();

std::uint64_t bitsOf(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

double doubleOf(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// The exact decimal values of two large doubles, from an independent big-decimal tool.
const std::string digitsOf1e300 =
    "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080"
    "4478640437044438328838781769425232353604305756447921847867069828483872009265758037378302337947"
    "8809005936895323497079994508111903896764088007465274278014249457925878882005684283811566947219"
    "6386865459400540160";
const std::string digitsOfMaxDouble =
    "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327"
    "6687817154045895351438246423432132688946418276846754670353751698604991057655128207624549009038"
    "9328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919"
    "299881250404026184124858368";

// Literal texts of the masks in code page 866.
const std::string tro = "T\xE0\xAE  = ";     // "Tро  = "
const std::string ikon = "I\xAA\xAE\xAD =";  // "Iкон ="
const std::string mkon = "M\xAA\xAE\xAD =";  // "Mкон ="
const std::string er = "\x90    =";           // "Р    ="
const std::string ikvt = "I\xAA\xA2t =";      // "Iквt ="

struct FormatCase {
  std::string mask;
  double value;
  std::string expected;
};

TEST(FormatNumber, Table) {
  const std::vector<FormatCase> cases = {
      // The examples and edge cases of the format rules.
      {"####.#####", 2.5, "   2.50000"},
      {"##.##", 123.4, "%123.40"},
      {"##", 7, " 7"},
      {"##.##", 0.5, " 0.50"},
      {"#.##", -0.5, "-.50"},
      {"##.##", -0.5, "-0.50"},
      {"##.##", -100.5, "%-100.50"},
      // Rounding on the exact binary value, halves away from zero.
      {"#.##", 0.125, "0.13"},
      {"#.##", -0.125, "-.13"},
      {"##.##", 0.125, " 0.13"},
      {"##.##", -0.125, "-0.13"},
      {"##.##", 2.675, " 2.67"},   // 2.67499999...
      {"##.##", -2.675, "-2.67"},
      {"#.#", 0.25, "0.3"},
      {"#.#", -0.25, "-.3"},
      {"##.#", -0.25, "-0.3"},
      {"#.#", 0.35, "0.3"},        // 0.34999999...
      {"#.#", 1.05, "1.1"},        // 1.05000000...04
      {"#.#", -0.95, "-.9"},       // -0.94999999...
      {"##.##", -0.005, "-0.01"},  // -0.00500000...01
      {"#.##", 0.995, "0.99"},     // 0.99499999...
      {"##", 2.5, " 3"},
      {"##", -2.5, "-3"},
      {"##", 0.5, " 1"},
      {"##", -0.5, "-1"},
      {"##", 0.4999999999999999, " 0"},
      {"####.", 3.5, "   4."},
      // Carries into a new digit.
      {"##.##", 9.999, "10.00"},
      {"##.##", 99.999, "%100.00"},
      {"##.##", -9.999, "%-10.00"},
      {"#.##", 0.9951, "1.00"},
      {"###", 999.5, "%1000"},
      {"##", -9.5, "%-10"},
      // Fits exactly, sign included.
      {"##.##", 99.99, "99.99"},
      {"##.##", -9.99, "-9.99"},
      {"##.##", -99.99, "%-99.99"},
      {"##", 12, "12"},
      {"##", 123, "%123"},
      {"##", -9.4, "-9"},
      // Zero and what rounds to zero: no sign.
      {"##.##", 0, " 0.00"},
      {"##.##", -0.0, " 0.00"},
      {"##.##", -0.001, " 0.00"},
      {"##.##", 0.004999, " 0.00"},
      {"#.##", -0.004, "0.00"},
      {"##", -0.4, " 0"},
      {"#", 0, "0"},
      {"##.##", minSubnormal, " 0.00"},
      {"##.##", -minSubnormal, " 0.00"},
      // A field that starts at its point has no place for a zero or a sign.
      {".##", 0.5, ".50"},
      {".##", 0, ".00"},
      {".##", -0.5, "%-.50"},
      {".##", 1.5, "%1.50"},
      // Many decimals show the exact binary value.
      {"#.####################", 0.1, "0.10000000000000000555"},
      {"#.#########", 5e-10, "0.000000001"},  // 5.0000000000000000310e-10
      // Huge values: every digit, never an exponent.
      {"##.##", 1e300, "%" + digitsOf1e300 + ".00"},
      {"##.##", -1e300, "%-" + digitsOf1e300 + ".00"},
      {"#", maxDouble, "%" + digitsOfMaxDouble},
      // Values that never occur in the program still give a text.
      {"##.##", nan, "%nan"},
      {"##.##", inf, "%inf"},
      {"x=##.## y", -inf, "x=%-inf y"},
      // Masks without a field, and text after the field that looks like one.
      {"", 1.5, ""},
      {"abc", 1.5, "abc"},
      {".", 1.5, "."},
      {"## ##", 5, " 5 ##"},
      {"a.b ##", 5, "a.b  5"},
      // The masks of the screens and the printer with typical values.
      {"t    = ####.#####", 0.0125, "t    =    0.01250"},
      {"t    = ####.#####", 12.3456789, "t    =   12.34568"},
      {"t    = ####.#####", 12345.6, "t    = %12345.60000"},
      {"Tc   = ####.#####", 1.5, "Tc   =    1.50000"},
      {tro + "####.#####", 0.2, tro + "   0.20000"},
      {ikon + "#####.#####", 1.75, ikon + "    1.75000"},
      {ikon + "#####.#####", -2.5, ikon + "   -2.50000"},
      {mkon + "#####.#####", 123456.7, mkon + "%123456.70000"},
      {"W\xAA\xAE\xAD =#####.#####", 0.98765, "W\xAA\xAE\xAD =    0.98765"},
      {"A    =########.###", 12345.6789, "A    =   12345.679"},
      {er + "########.###", 0.0005, er + "       0.001"},  // 0.00050000...01
      {ikvt + "########.###", 99999999.9994, ikvt + "99999999.999"},
      {ikvt + "########.###", 99999999.9996, ikvt + "%100000000.000"},
      {"I\xAA\xA2R =########.###", 0, "I\xAA\xA2R =       0.000"},
      {"L    =########.###", -0.0004, "L    =       0.000"},
      {"L    =########.###", -1234.5, "L    =   -1234.500"},
      {"#######.####", 3.14159265, "      3.1416"},
      {"#######.####", -0.00005, "     -0.0001"},  // -0.000050000...02
      {"########.####", -1234.56785, "   -1234.5678"},  // -1234.5678499999...
      {"##.###", 0.8, " 0.800"},
      {"##.###", -0.8, "-0.800"},
      {"#####.#####", 220, "  220.00000"},
      {"#####.#####", 0.00001, "    0.00001"},
      {"#####.###", 10, "   10.000"},
      {"##", 12.0, "12"},
      {" ##.##           ", 1.5, "  1.50           "},
      {" ##.##           ", 150, " %150.00           "},
      {"###.###", 0.285, "  0.285"},
      {"###.###", -12.0625, "-12.063"},
      {"#.#", 0.6, "0.6"},
      {"#.#", 1.2, "1.2"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatNumber(c.mask, c.value), c.expected)
        << "mask \"" << c.mask << "\", value " << std::hexfloat << c.value << std::defaultfloat << " ("
        << c.value << ")";
  }
}

// The double nearest to n/100 lies within half a unit of its last bit of n/100, far
// closer than half a hundredth, so two decimals always show n exactly.
TEST(FormatNumber, HundredthsShowTheirOwnDigits) {
  for (int n = -99999; n <= 99999; ++n) {
    const int whole = std::abs(n) / 100;
    const int cents = std::abs(n) % 100;
    std::string digits = std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
    if (n < 0) digits = "-" + digits;
    const std::string expected = std::string(8 - digits.size(), ' ') + digits;
    ASSERT_EQ(formatNumber("#####.##", n / 100.0), expected) << "n = " << n;
  }
}

// Exact binary halves go away from zero on both sides.
TEST(FormatNumber, ExactHalvesRoundAwayFromZero) {
  for (int n = 0; n < 20000; ++n) {
    const std::string up = std::to_string(n + 1);
    ASSERT_EQ(formatNumber("#######", n + 0.5), std::string(7 - up.size(), ' ') + up) << n << ".5";
    ASSERT_EQ(formatNumber("#######", -(n + 0.5)), std::string(6 - up.size(), ' ') + "-" + up) << "-" << n << ".5";
    const std::string tenths = std::to_string(n) + ".38";  // n.375 to two decimals
    ASSERT_EQ(formatNumber("######.##", n + 0.375), std::string(9 - tenths.size(), ' ') + tenths) << n << ".375";
  }
}

// The rounded digits of |value| to `decimals` places, worked out on the double's
// whole decimal expansion as text: the reference for the integer arithmetic that
// rounds the screen's numbers.
std::string roundedByExpansion(double value, int decimals) {
  std::vector<char> buffer(1500);
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                               std::chars_format::fixed, 1074);
  std::string text(buffer.data(), r.ptr);
  const std::size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
  if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
  std::string whole = digits.substr(0, integerLength);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  return (std::signbit(value) && !zero ? "-" : "") + whole + "." + digits.substr(integerLength);
}

// Every width of field and magnitude, values at and next to exact halves: the digits
// agree with the long way round, and the stack formatting with the string one.
TEST(FormatNumber, RoundsAsTheWholeExpansionDoes) {
  std::mt19937_64 random(0xF0F0F0F0ull);
  std::uniform_int_distribution<int> places(0, 17), exponent(-70, 70), small(0, 1 << 20), sign(0, 1);
  char buffer[formattedNumberCapacity(64)];
  for (int k = 0; k < 200000; ++k) {
    const int decimals = places(random);
    double v = 0;
    switch (k % 3) {
      case 0: v = std::ldexp(static_cast<double>(random() >> 11), exponent(random) - 53); break;
      case 1: v = (small(random) + 0.5) / std::pow(10.0, decimals % 7); break;  // near a half
      default: v = std::ldexp(static_cast<double>(small(random)), -(k % 24)); break;  // exact binary fractions
    }
    if (k % 5 == 0) v = std::nextafter(v, sign(random) ? inf : 0.0);
    if (sign(random)) v = -v;
    // A field wide enough for every integer digit, so that the text is only the number.
    const std::string mask = std::string(40, '#') + "." + std::string(static_cast<std::size_t>(decimals), '#');
    const std::string text = formatNumber(mask, v);
    std::string digits = text.substr(text.find_first_not_of(' '));
    if (digits[0] == '.') digits = "0" + digits;
    if (digits.rfind("-.", 0) == 0) digits = "-0" + digits.substr(1);
    std::string expected = roundedByExpansion(v, decimals);
    if (expected[0] == '.') expected = "0" + expected;
    if (expected.rfind("-.", 0) == 0) expected = "-0" + expected.substr(1);
    ASSERT_EQ(digits, expected) << std::hexfloat << v << " to " << decimals;
    ASSERT_EQ(std::string(buffer, formatNumberTo(buffer, mask, v)), text) << v;
  }
}

TEST(FormatNumber, StackFormattingOfTheWidestNumbers) {
  char buffer[formattedNumberCapacity(5)];
  for (const double v : {maxDouble, -maxDouble, 1e300, minSubnormal, -minNormal, nan, -inf})
    EXPECT_EQ(std::string(buffer, formatNumberTo(buffer, "##.##", v)), formatNumber("##.##", v)) << v;
  EXPECT_EQ(std::string(buffer, formatNumberTo(buffer, "##.##", -maxDouble)), "%-" + digitsOfMaxDouble + ".00");
}

struct ParseCase {
  std::string text;
  std::optional<double> expected;
};

TEST(ParseNumber, Table) {
  const std::vector<ParseCase> cases = {
      {"0", 0.0},
      {"1.5", 1.5},
      {"-1.5", -1.5},
      {"+2", 2.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.002", -0.002},
      {"00012", 12.0},
      {"0.1", 0.1},
      {"1E3", 1000.0},
      {"1e3", 1000.0},
      {"1D3", 1000.0},
      {"1d-3", 0.001},
      {"2.5E+02", 250.0},
      {"-2.5e-02", -0.025},
      {".5D1", 5.0},
      {"5.E1", 50.0},
      {"1D+300", 1e300},
      {"1D+16", 1e16},
      {"1.5D-20", 1.5e-20},
      {"1.7976931348623157D+308", maxDouble},
      {"2.2250738585072014D-308", minNormal},
      {"5D-324", minSubnormal},
      {"4.9406564584124654E-324", minSubnormal},
      // Correct rounding of long and halfway texts.
      {"9007199254740993", 9007199254740992.0},  // a tie: to even
      {"9007199254740993.00000000000000000001", 9007199254740994.0},
      {"0." + std::string(400, '0') + "1e401", 1.0},
      {"1" + std::string(400, '0') + "e-400", 1.0},
      {"2.4703282292062328e-324", minSubnormal},  // just above half the smallest subnormal
      // Too small for a double: zero of the right sign.
      {"2.4703282292062327e-324", 0.0},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0.000001e-99999999999999999999", 0.0},
      // Zero with any exponent.
      {"0e999999", 0.0},
      {"-0", -0.0},
      // Blanks around the number.
      {"  7  ", 7.0},
      {" -1.5 ", -1.5},
      {" 1D+300 ", 1e300},
      // Not a number.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"-.", std::nullopt},
      {"e5", std::nullopt},
      {".e5", std::nullopt},
      {"D5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1D-", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
      {"1 2", std::nullopt},
      {"- 1", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1e5 x", std::nullopt},
      {"1.5DD2", std::nullopt},
      {"1e2.5", std::nullopt},
      {"12a", std::nullopt},
      {"1f", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"-infinity", std::nullopt},
      {"nan", std::nullopt},
      {"\t1", std::nullopt},
      {"1\r", std::nullopt},
      {std::string("1\0", 2), std::nullopt},
      {"\xE0", std::nullopt},
      // Too large for a double.
      {"1e309", std::nullopt},
      {"1.8e308", std::nullopt},
      {"-1D+400", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    const std::optional<double> got = parseNumber(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text \"" << c.text << "\"";
    if (!got) continue;
    EXPECT_EQ(bitsOf(*got), bitsOf(*c.expected))
        << "text \"" << c.text << "\" gave " << std::hexfloat << *got << ", expected " << *c.expected;
  }
}

struct FreeCase {
  double value;
  std::string expected;
};

TEST(FreeFormatNumber, Table) {
  const std::vector<FreeCase> cases = {
      {0, " 0 "},
      {-0.0, " 0 "},
      {1, " 1 "},
      {-1.5, "-1.5 "},
      {100, " 100 "},
      {0.002, " .002 "},
      {0.5, " .5 "},
      {-0.25, "-.25 "},
      {0.1, " .1 "},
      {123.456, " 123.456 "},
      {123456789012.5, " 123456789012.5 "},
      {125000, " 125000 "},
      {1.0 / 3.0, " .3333333333333333 "},
      {2.0 / 3.0, " .6666666666666666 "},
      // Seventeen digits where sixteen do not read back.
      {0.1 + 0.2, " .30000000000000004 "},
      {12345678901234568.0, " 12345678901234568 "},
      // Sixteen digits still fixed, one more takes the exponent form.
      {1e15, " 1000000000000000 "},
      {1234567890123456.0, " 1234567890123456 "},
      {1e16, " 1D+16 "},
      {-2.5e16, "-2.5D+16 "},
      {1e20, " 1D+20 "},
      {1e-5, " .00001 "},
      {1e-10, " .0000000001 "},
      {1e-16, " .0000000000000001 "},
      {1.5e-16, " 1.5D-16 "},
      {1e-17, " 1D-17 "},
      {1.5e-20, " 1.5D-20 "},
      {1e100, " 1D+100 "},
      {1e300, " 1D+300 "},
      {-1e300, "-1D+300 "},
      {maxDouble, " 1.7976931348623157D+308 "},
      {minNormal, " 2.2250738585072014D-308 "},
      {minSubnormal, " 5D-324 "},
      {-minSubnormal, "-5D-324 "},
      {nan, " nan "},
      {inf, " inf "},
      {-inf, "-inf "},
  };
  for (const FreeCase& c : cases) {
    EXPECT_EQ(freeFormatNumber(c.value), c.expected) << "value " << std::hexfloat << c.value;
  }
}

void expectReadsBack(double value) {
  const std::string text = freeFormatNumber(value);
  const std::optional<double> back = parseNumber(text);
  ASSERT_TRUE(back.has_value()) << "\"" << text << "\" from " << std::hexfloat << value;
  ASSERT_EQ(bitsOf(*back), bitsOf(value))
      << "\"" << text << "\" from " << std::hexfloat << value << " read back as " << *back;
  ASSERT_TRUE(text.size() >= 3 && (text[0] == ' ' || text[0] == '-') && text.back() == ' ' &&
              text[text.size() - 2] != ' ')
      << "\"" << text << "\"";
  ASSERT_NE(text.substr(1, 2), "0.") << "\"" << text << "\"";
}

TEST(FreeFormatNumber, ReadsBackExactly) {
  const std::vector<double> special = {
      minSubnormal, 2 * minSubnormal, minNormal - minSubnormal, minNormal, maxDouble,
      std::nextafter(maxDouble, 0.0), 0.1, 0.2, 0.3, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0,
      std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 9007199254740993.0, 1e23, 5e-324,
      std::nextafter(1e16, 0.0), 1e16, std::nextafter(1e16, 1e17), 123456789.123456789};
  for (const double v : special) {
    expectReadsBack(v);
    expectReadsBack(-v);
  }

  std::mt19937_64 random(0x5EEDF00Dull);
  // Any bit pattern of a finite double: every exponent, subnormals included.
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 50000; ++i) {
    const double v = doubleOf(bits(random));
    if (std::isfinite(v) && v != 0) expectReadsBack(v);
  }
  // Values of everyday size: a few digits at a decimal scale, and nearby neighbours.
  std::uniform_int_distribution<int> scale(-30, 30);
  std::uniform_int_distribution<int> mantissa(-999999, 999999);
  for (int i = 0; i < 25000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, scale(random));
    expectReadsBack(v);
    expectReadsBack(std::nextafter(v, inf));
  }
}

}  // namespace
}  // namespace edrive
