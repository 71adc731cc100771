/*
 * Gives the current or a fixed moment as date and time texts, and parses a moment from a string.
 * Both texts go through now(), which prefers the fixed moment to the host's local time.
 * parseMoment checks the shape first and the ranges after it, so its digit arithmetic meets digits
 * only.
 */
#include "dos/system_clock.h"

#include <cstdio>
#include <string_view>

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
  // tm counts months from 0 and years from 1900: tm_mon 1, tm_mday 5 and tm_year 124 give
  // "02-05-2024".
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

namespace {

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int month) {
  constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(y) ? 29 : days[month - 1];
}

}  // namespace

std::optional<std::tm> SystemClock::parseMoment(const std::string& text) {
  // Exactly YYYY-MM-DDTHH:MM:SS, digits where digits belong (no signs, no blanks).
  constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != pattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  auto number = [&](std::size_t pos, std::size_t len) {
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
  const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
  // The month is checked before daysInMonth indexes its table with it. 2024-02-29 passes,
  // 2023-02-29 does not, nor does a leap second such as 23:59:60.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  // Weekday, day of the year and the daylight saving flag stay 0.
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
