#include "text/float_chars.h"

#define FMT_HEADER_ONLY
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

namespace edrive {

namespace {

template <class... Args>
std::to_chars_result formatInto(char* first, char* last, fmt::format_string<Args...> spec, Args&&... args) {
  const auto room = static_cast<std::size_t>(last - first);
  const auto r = fmt::format_to_n(first, room, spec, std::forward<Args>(args)...);
  if (r.size > room) return {last, std::errc::value_too_large};
  return {r.out, std::errc{}};
}

// Whether a number text has a nonzero digit before its exponent.
bool hasNonzeroDigit(std::string_view text) {
  for (const char c : text) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

std::to_chars_result toCharsFixed(char* first, char* last, double v, int precision) {
  auto r = formatInto(first, last, "{:.{}f}", v, precision);
  if (r.ec != std::errc{} || precision <= 0 || !std::isfinite(v)) return r;
  // {fmt} stops at about 767 significant digits, which is where every double's
  // exact expansion has ended: the decimals it leaves out are zeros.
  const std::string_view text(first, static_cast<std::size_t>(r.ptr - first));
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
  const std::size_t missing = static_cast<std::size_t>(precision) - decimals;
  if (missing == 0) return r;
  if (static_cast<std::size_t>(last - r.ptr) < missing + (point == std::string_view::npos ? 1 : 0))
    return {last, std::errc::value_too_large};
  if (point == std::string_view::npos) *r.ptr++ = '.';
  for (std::size_t i = 0; i < missing; ++i) *r.ptr++ = '0';
  return r;
}

namespace {

// A finite double's shortest digits that read back exactly, without leading or
// trailing zeros, and the decimal exponent of the first one.
struct ShortestDigits {
  bool negative = false;
  char digits[40] = {};
  int count = 0;
  int exponent = 0;
};

ShortestDigits shortestDigits(double v) {
  // {fmt}'s shortest digits (the ones its "{}" writes), straight from its digit
  // generator rather than written out and read back: the samples of a results
  // directory are millions of numbers.
  ShortestDigits d;
  d.negative = std::signbit(v);
  const double magnitude = std::fabs(v);
  if (magnitude == 0.0) {
    d.digits[0] = '0';
    d.count = 1;
    return d;
  }
  const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
  std::uint64_t significand = decimal.significand;
  int exponent = decimal.exponent;
  while (significand % 10 == 0) {  // none are left, as a rule
    significand /= 10;
    ++exponent;
  }
  const int count = fmt::detail::count_digits(significand);
  fmt::detail::format_decimal(d.digits, significand, count);
  d.count = count;
  d.exponent = exponent + count - 1;
  return d;
}

// `n` characters of `text`, or an error where they do not fit.
std::to_chars_result copyInto(char* first, char* last, const char* text, int n) {
  if (last - first < n) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, std::errc{}};
}

// d.ddde±XX, the exponent of at least two digits.
std::to_chars_result writeScientific(char* first, char* last, const ShortestDigits& d) {
  char text[48];
  int n = 0;
  if (d.negative) text[n++] = '-';
  text[n++] = d.digits[0];
  if (d.count > 1) {
    text[n++] = '.';
    for (int i = 1; i < d.count; ++i) text[n++] = d.digits[i];
  }
  text[n++] = 'e';
  text[n++] = d.exponent < 0 ? '-' : '+';
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  if (magnitude >= 100) text[n++] = static_cast<char>('0' + magnitude / 100);
  text[n++] = static_cast<char>('0' + magnitude / 10 % 10);
  text[n++] = static_cast<char>('0' + magnitude % 10);
  return copyInto(first, last, text, n);
}

int scientificLength(const ShortestDigits& d) {
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  return (d.negative ? 1 : 0) + d.count + (d.count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
}

// The digits in fixed notation, "0." and zeros in front where they start after
// the point. A whole number with fewer digits than places is written with all
// its exact digits, as the standard library writes it, not padded with zeros.
std::to_chars_result writeFixed(char* first, char* last, const ShortestDigits& d, double v) {
  if (d.exponent + 1 > d.count) return toCharsFixed(first, last, v, 0);
  char text[40];
  int n = 0;
  if (d.negative) text[n++] = '-';
  if (d.exponent < 0) {
    text[n++] = '0';
    text[n++] = '.';
    for (int i = 0; i < -d.exponent - 1; ++i) text[n++] = '0';
    for (int i = 0; i < d.count; ++i) text[n++] = d.digits[i];
  } else {
    for (int i = 0; i < d.count; ++i) {
      if (i == d.exponent + 1) text[n++] = '.';
      text[n++] = d.digits[i];
    }
  }
  return copyInto(first, last, text, n);
}

int fixedLength(const ShortestDigits& d) {
  const int sign = d.negative ? 1 : 0;
  if (d.exponent < 0) return sign + 1 + -d.exponent + d.count;
  return sign + (d.count > d.exponent + 1 ? d.count + 1 : d.exponent + 1);
}

}  // namespace

std::to_chars_result toCharsScientific(char* first, char* last, double v) {
  if (!std::isfinite(v)) return formatInto(first, last, "{}", v);
  return writeScientific(first, last, shortestDigits(v));
}

std::to_chars_result toCharsShortest(char* first, char* last, double v) {
  if (!std::isfinite(v)) return formatInto(first, last, "{}", v);
  const ShortestDigits d = shortestDigits(v);
  return fixedLength(d) <= scientificLength(d) ? writeFixed(first, last, d, v) : writeScientific(first, last, d);
}

std::to_chars_result toCharsShortestGeneral(char* first, char* last, double v) {
  if (!std::isfinite(v)) return formatInto(first, last, "{}", v);
  const ShortestDigits d = shortestDigits(v);
  return d.exponent >= -4 && d.exponent < 6 ? writeFixed(first, last, d, v) : writeScientific(first, last, d);
}

std::string shortestGeneralText(double v) {
  char buf[32];
  auto [end, ec] = toCharsShortestGeneral(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::to_chars_result toCharsGeneral(char* first, char* last, double v, int precision) {
  return formatInto(first, last, "{:.{}g}", v, precision);
}

std::from_chars_result fromChars(const char* first, const char* last, double& v) {
  double value = 0.0;
  const auto r = fast_float::from_chars(first, last, value);
  if (r.ec != std::errc{}) return {r.ptr, r.ec};
  // fast_float gives the rounded infinity or zero where the standard reports the
  // value out of range.
  const std::string_view text(first, static_cast<std::size_t>(r.ptr - first));
  const bool wordInfinity = text.find_first_of("iI") != std::string_view::npos;
  if ((std::isinf(value) && !wordInfinity) || (value == 0.0 && hasNonzeroDigit(text)))
    return {r.ptr, std::errc::result_out_of_range};
  v = value;
  return {r.ptr, std::errc{}};
}

}  // namespace edrive
