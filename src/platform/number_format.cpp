#include "platform/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "platform/float_chars.h"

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

// A finite value rounded to a number of decimals, as digit texts.
struct RoundedDecimal {
  bool negative = false;
  std::string integerDigits;  // without leading zeros; empty when the integer part is 0
  std::string decimals;       // exactly the requested count
};

// Rounds on the exact decimal expansion of the double, so that the digit after the
// last kept one decides alone: 5 or more rounds the magnitude up. An exact binary
// half (0.125 to two decimals) thus goes away from zero, and a value just below a
// half (2.675 is 2.67499999...) goes down.
RoundedDecimal roundToDecimals(double value, std::size_t decimalCount) {
  // value = m * 2^(e - 53) with an integer m, so 53 - e decimals (at most 1074, the
  // smallest subnormal) write it out exactly.
  int e = 0;
  std::frexp(value, &e);
  const int exactDecimals = value == 0.0 ? 0 : std::clamp(53 - e, 0, 1074);
  std::string buffer(static_cast<std::size_t>(exactDecimals) + 340, '\0');
  const auto result = toCharsFixed(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), exactDecimals);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);

  std::string digits(whole);
  for (std::size_t i = 0; i < decimalCount; ++i) digits += i < fraction.size() ? fraction[i] : '0';
  if (decimalCount < fraction.size() && fraction[decimalCount] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }

  RoundedDecimal rounded;
  const std::size_t integerLength = digits.size() - decimalCount;
  const std::size_t firstSignificant = std::min(digits.find_first_not_of('0'), integerLength);
  rounded.integerDigits = digits.substr(firstSignificant, integerLength - firstSignificant);
  rounded.decimals = digits.substr(integerLength);
  // Whatever rounds to zero is printed as an unsigned zero, as the BASIC run time does.
  rounded.negative = std::signbit(value) && digits.find_first_not_of('0') != std::string::npos;
  return rounded;
}

std::string formatField(const MaskField& field, double value) {
  if (!std::isfinite(value)) {
    if (std::isnan(value)) return "%nan";
    return value < 0 ? "%-inf" : "%inf";
  }
  const RoundedDecimal rounded = roundToDecimals(value, field.decimalPlaces);
  const std::string sign = rounded.negative ? "-" : "";
  std::string fractionText;
  if (field.hasPoint) fractionText = "." + rounded.decimals;

  const std::size_t needed = sign.size() + rounded.integerDigits.size();
  if (needed > field.integerPlaces) return "%" + sign + rounded.integerDigits + fractionText;

  std::string integerText = rounded.integerDigits;
  // A lone zero only where a place is left for it; without a point it is the number.
  if (integerText.empty() && (needed < field.integerPlaces || !field.hasPoint)) integerText = "0";
  const std::size_t used = sign.size() + integerText.size();
  return std::string(field.integerPlaces - used, ' ') + sign + integerText + fractionText;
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

std::string formatNumber(std::string_view mask, double value) {
  const std::optional<MaskField> field = findField(mask);
  if (!field) return std::string(mask);
  std::string text(mask.substr(0, field->begin));
  text += formatField(*field, value);
  text += mask.substr(field->end);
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
