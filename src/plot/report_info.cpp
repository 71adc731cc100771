/*
 * Gathers what a report tells of its making from the clock, the environment, the account database
 * and the arguments. The functions share no state. A date or name that can't be had comes back
 * empty, not as an error.
 */
#include "plot/report_info.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace edrive::plot {

std::string generationDate() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    const long long v = std::strtoll(epoch, &end, 10);
    // Only a whole, non-negative number replaces the clock: "12x" stops at the x and leaves now as
    // it was.
    if (*end == '\0' && v >= 0) now = static_cast<std::time_t>(v);
  }
  std::tm utc{};
  if (!gmtime_r(&now, &utc)) return {};
  char buffer[32];
  if (std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return {};
  return buffer;
}

std::string userName() {
  const passwd* pw = ::getpwuid(::getuid());
  if (!pw) return {};
  std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
  gecos = gecos.substr(0, gecos.find(','));
  if (!gecos.empty()) return gecos;
  return pw->pw_name ? pw->pw_name : "";
}

std::string commandLineText(int argc, const char* const* argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i > 0) line += ' ';
    // An empty argument isn't plain: unquoted it would vanish from the line.
    const bool plain = !arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789-_./=:,+@%") == std::string_view::npos;
    if (plain) {
      line += arg;
      continue;
    }
    line += '\'';
    for (char c : arg) {
      // Single quotes can't hold one of their own, so it's becomes 'it'\''s'.
      if (c == '\'') {
        line += "'\\''";
      } else {
        line += c;
      }
    }
    line += '\'';
  }
  return line;
}

}  // namespace edrive::plot
