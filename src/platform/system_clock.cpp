/*
 * Gives the date and time as text, from a fixed moment if one is set and otherwise from the
 * system's local time, and parses a moment from a string.
 */
#include "platform/system_clock.h"

#include <cstdio>

namespace edrive {

std::tm SystemClock::now() const {
  if (fixed_) return *fixed_;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

Text SystemClock::dateText() const {
  std::tm t = now();
  char buf[16];
  // The remainders hold the fields to two and four digits, so the text is 10 characters and fits
  // the buffer.
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", (t.tm_mon + 1) % 100, t.tm_mday % 100,
                (t.tm_year + 1900) % 10000);
  return asciiText(buf);
}

Text SystemClock::timeText() const {
  std::tm t = now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
  return asciiText(buf);
}

std::optional<std::tm> SystemClock::parseMoment(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The extra %c catches trailing text: a seventh conversion makes the count differ from 6 and the
  // string is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 ||
      mi < 0 || s < 0)
    return std::nullopt;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return t;
}

}  // namespace edrive
