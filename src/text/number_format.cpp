#include "text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "text/float_chars.h"

namespace edrive {

namespace {

// Where the numeric field of a mask lies.
struct MaskField {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t integerPlaces = 0;
  std::size_t decimalPlaces = 0;
  bool hasPoint = false;
};

std::optional<MaskField> findField(std::string_view mask) {
  for (std::size_t p = 0; p < mask.size(); ++p) {
    const bool starts = mask[p] == '#' || (mask[p] == '.' && p + 1 < mask.size() && mask[p + 1] == '#');
    if (!starts) continue;
    MaskField field;
    field.begin = p;
    std::size_t q = p;
    for (; q < mask.size() && mask[q] == '#'; ++q) ++field.integerPlaces;
    if (q < mask.size() && mask[q] == '.') {
      field.hasPoint = true;
      for (++q; q < mask.size() && mask[q] == '#'; ++q) ++field.decimalPlaces;
    }
    field.end = q;
    return field;
  }
  return std::nullopt;
}

// A finite magnitude rounded to a number of decimals: the digits of the rounded
// magnitude times 10^scale, without leading zeros (none for zero). `scale` is at most
// the decimals asked for; the decimals past it are zeros.
struct RoundedDecimal {
  static constexpr std::size_t capacity = 310 + 1075;  // integer digits, exact decimals
  char digits[capacity];
  std::size_t count = 0;
  std::size_t scale = 0;

  std::string_view text() const { return {digits, count}; }
};

__extension__ using Wide = unsigned __int128;

constexpr std::size_t fastDecimals = 17;  // 10^17 < 2^57
constexpr std::uint64_t powersOfTen[fastDecimals + 1] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull};

// Writes n's decimal digits without leading zeros; nothing for zero.
std::size_t writeDigits(Wide n, char* out) {
  constexpr std::uint64_t chunk = 10'000'000'000'000'000'000ull;  // 10^19
  char reversed[40];
  std::size_t length = 0;
  auto spill = [&](std::uint64_t part, bool padded) {
    for (int k = 0; k < 19 && (padded || part != 0); ++k) {
      reversed[length++] = static_cast<char>('0' + part % 10);
      part /= 10;
    }
  };
  while (n >= chunk) {
    spill(static_cast<std::uint64_t>(n % chunk), true);
    n /= chunk;
  }
  spill(static_cast<std::uint64_t>(n), false);
  for (std::size_t k = 0; k < length; ++k) out[k] = reversed[length - 1 - k];
  return length;
}

// The magnitude m·2^q of a double in 128-bit integers, where it and its product
// with 10^decimals fit: the rounding is then exact integer arithmetic. The digit
// after the last kept one decides alone (a remainder of half or more rounds up), so
// an exact binary half (0.125 to two decimals) goes away from zero, and a value just
// below a half (2.675 is 2.67499999...) goes down.
bool roundInIntegers(double value, std::size_t decimalCount, RoundedDecimal& rounded) {
  if (decimalCount > fastDecimals) return false;
  std::uint64_t bits;  // the web target's library has no std::bit_cast
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int q = biased == 0 ? -1074 : biased - 1075;
  if (q > 17) return false;  // m·10^17·2^17 < 2^127
  const Wide scaled = Wide{m} * powersOfTen[decimalCount];  // < 2^110
  Wide n = 0;
  if (q >= 0) {
    n = scaled << q;
  } else if (-q <= 110) {
    const int shift = -q;
    n = (scaled >> shift) + ((scaled >> (shift - 1)) & 1);
  }  // else below half a unit of the last decimal: zero
  rounded.count = writeDigits(n, rounded.digits);
  rounded.scale = decimalCount;
  return true;
}

// The same on the exact decimal expansion of the double, for what does not fit:
// value = m * 2^(e - 53) with an integer m, so 53 - e decimals (at most 1074, the
// smallest subnormal) write it out exactly.
void roundOnExpansion(double value, std::size_t decimalCount, RoundedDecimal& rounded) {
  int e = 0;
  std::frexp(value, &e);
  const int exactDecimals = value == 0.0 ? 0 : std::clamp(53 - e, 0, 1074);
  char buffer[RoundedDecimal::capacity + 2];
  const auto result = toCharsFixed(buffer, buffer + sizeof buffer, std::fabs(value), exactDecimals);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  const std::size_t kept = std::min(decimalCount, fraction.size());

  // One place in front for a carry out of the first digit.
  char* digits = rounded.digits;
  std::size_t length = 1;
  digits[0] = '0';
  for (const char c : whole) digits[length++] = c;
  for (std::size_t i = 0; i < kept; ++i) digits[length++] = fraction[i];
  if (kept < fraction.size() && fraction[kept] >= '5') {
    std::size_t i = length;
    while (digits[i - 1] == '9') digits[--i] = '0';
    ++digits[i - 1];
  }
  std::size_t first = 0;
  while (first < length && digits[first] == '0') ++first;
  std::copy(digits + first, digits + length, digits);
  rounded.count = length - first;
  rounded.scale = kept;
}

// Appends to a buffer the caller has sized.
struct Output {
  char* at;
  void put(char c) { *at++ = c; }
  void put(std::string_view s) { at = std::copy(s.begin(), s.end(), at); }
  void repeat(char c, std::size_t n) { at = std::fill_n(at, n, c); }
};

void formatField(const MaskField& field, double value, Output& out) {
  if (!std::isfinite(value)) {
    if (std::isnan(value)) return out.put("%nan");
    return out.put(value < 0 ? "%-inf" : "%inf");
  }
  RoundedDecimal rounded;
  if (!roundInIntegers(value, field.decimalPlaces, rounded)) roundOnExpansion(value, field.decimalPlaces, rounded);
  const std::string_view digits = rounded.text();
  const std::size_t integerLength = digits.size() > rounded.scale ? digits.size() - rounded.scale : 0;
  const std::string_view integerDigits = digits.substr(0, integerLength);
  // Whatever rounds to zero is printed as an unsigned zero, as the BASIC run time does.
  const bool negative = std::signbit(value) && !digits.empty();

  auto putFraction = [&] {
    if (!field.hasPoint) return;
    out.put('.');
    const std::string_view held = digits.substr(integerLength);
    out.repeat('0', rounded.scale - held.size());
    out.put(held);
    out.repeat('0', field.decimalPlaces - rounded.scale);
  };

  const std::size_t needed = (negative ? 1 : 0) + integerDigits.size();
  if (needed > field.integerPlaces) {
    out.put('%');
    if (negative) out.put('-');
    out.put(integerDigits);
    return putFraction();
  }
  // A lone zero only where a place is left for it; without a point it is the number.
  const bool loneZero = integerDigits.empty() && (needed < field.integerPlaces || !field.hasPoint);
  const std::size_t used = needed + (loneZero ? 1 : 0);
  out.repeat(' ', field.integerPlaces - used);
  if (negative) out.put('-');
  if (loneZero) out.put('0');
  out.put(integerDigits);
  putFraction();
}

// The saturated decimal exponent of an already checked exponent text.
long long exponentValue(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  long long exponent = 0;
  for (const char c : text) {
    if (exponent < 100'000'000'000'000'000LL) exponent = exponent * 10 + (c - '0');
  }
  return negative ? -exponent : exponent;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t formatNumberTo(char* out, std::string_view mask, double value) {
  const std::optional<MaskField> field = findField(mask);
  if (!field) {
    std::copy(mask.begin(), mask.end(), out);
    return mask.size();
  }
  Output o{out};
  o.put(mask.substr(0, field->begin));
  formatField(*field, value, o);
  o.put(mask.substr(field->end));
  return static_cast<std::size_t>(o.at - out);
}

double fittingMagnitude(std::string_view mask) {
  const std::optional<MaskField> field = findField(mask);
  if (!field) return 0.0;
  // Below 10^(I-1) - 1 even the rounding leaves one place for the sign.
  const std::size_t places = field->integerPlaces;
  if (places < 2 || places > fastDecimals) return 0.0;
  return static_cast<double>(powersOfTen[places - 1] - 1);
}

std::string formatNumber(std::string_view mask, double value) {
  std::string text(formattedNumberCapacity(mask.size()), '\0');
  text.resize(formatNumberTo(text.data(), mask, value));
  return text;
}

std::string freeFormatNumber(double value) {
  if (std::isnan(value)) return " nan ";
  if (std::isinf(value)) return value < 0 ? "-inf " : " inf ";

  // The shortest digits that read back exactly. Sixteen significant digits, the
  // classic double-precision print width, do not always give the value back (0.1 + 0.2
  // needs .30000000000000004), so a value may take up to 17 here.
  char buffer[64];
  const auto result = toCharsScientific(buffer, buffer + sizeof buffer, std::fabs(value));
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t letter = text.find('e');
  std::string digits;
  for (const char c : text.substr(0, letter)) {
    if (c != '.') digits += c;
  }
  const long long exponent = exponentValue(text.substr(letter + 1));
  const long long count = static_cast<long long>(digits.size());

  std::string out = value < 0 ? "-" : " ";
  const long long fixedDigits = exponent >= 0 ? std::max(exponent + 1, count) : count - exponent - 1;
  if (fixedDigits <= std::max(16LL, count)) {
    if (exponent >= 0) {
      if (count <= exponent + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
      } else {
        const auto split = static_cast<std::size_t>(exponent + 1);
        out += digits.substr(0, split) + "." + digits.substr(split);
      }
    } else {
      out += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
  } else {
    out += digits[0];
    if (count > 1) out += "." + digits.substr(1);
    const long long magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "D-" : "D+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
  out += ' ';
  return out;
}

std::optional<double> parseNumber(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);

  std::size_t p = 0;
  bool negative = false;
  if (text[p] == '+' || text[p] == '-') negative = text[p++] == '-';
  const std::size_t integerBegin = p;
  while (p < text.size() && isDigit(text[p])) ++p;
  const std::string_view integerDigits = text.substr(integerBegin, p - integerBegin);
  std::string_view fractionDigits;
  if (p < text.size() && text[p] == '.') {
    const std::size_t fractionBegin = ++p;
    while (p < text.size() && isDigit(text[p])) ++p;
    fractionDigits = text.substr(fractionBegin, p - fractionBegin);
  }
  if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;
  std::string_view exponentText;
  if (p < text.size() && (text[p] == 'E' || text[p] == 'e' || text[p] == 'D' || text[p] == 'd')) {
    const std::size_t exponentBegin = ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    const std::size_t digitsBegin = p;
    while (p < text.size() && isDigit(text[p])) ++p;
    if (p == digitsBegin) return std::nullopt;
    exponentText = text.substr(exponentBegin, p - exponentBegin);
  }
  if (p != text.size()) return std::nullopt;

  // A canonical text for from_chars, which takes neither '+' nor 'D'.
  std::string canonical = negative ? "-" : "";
  canonical += integerDigits.empty() ? std::string_view("0") : integerDigits;
  if (!fractionDigits.empty()) canonical += "." + std::string(fractionDigits);
  if (!exponentText.empty()) canonical += "e" + std::string(exponentText);

  double value = 0.0;
  const auto result = fromChars(canonical.data(), canonical.data() + canonical.size(), value);
  if (result.ec == std::errc{} && result.ptr == canonical.data() + canonical.size()) return value;
  if (result.ec != std::errc::result_out_of_range) return std::nullopt;

  // Out of range: too small rounds to zero, too large is no double at all. The
  // decimal magnitude tells which (a nonzero digit is there, or it would be in range).
  long long magnitude = exponentValue(exponentText);
  const std::size_t leading = integerDigits.find_first_not_of('0');
  if (leading != std::string_view::npos) {
    magnitude += static_cast<long long>(integerDigits.size() - leading) - 1;
  } else {
    magnitude -= static_cast<long long>(fractionDigits.find_first_not_of('0')) + 1;
  }
  if (magnitude < 0) return negative ? -0.0 : 0.0;
  return std::nullopt;
}

}  // namespace edrive
