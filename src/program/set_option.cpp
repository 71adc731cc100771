#include "program/set_option.h"

#include <cctype>
#include <cmath>

#include "text/float_chars.h"

namespace edrive {

namespace {

// A choice's name: a letter, then letters, digits, '-' or '_'; never a number's
// text that is no value (nan, inf).
bool isWord(std::string_view s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  std::string lower;
  for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "nan" || lower == "inf" || lower == "infinity") return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// A sweep longer than this is surely a mistyped step.
constexpr std::size_t maxSweepValues = 100000;

}  // namespace

bool readOptionNumber(std::string_view s, double& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = fromChars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

SetOption parseSetOption(std::string_view text, std::string& error) {
  SetOption set;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == text.size()) {
    error = "--set wants NAME=VALUE, NAME=V1,V2,... or NAME=FROM:TO:STEP, not " + std::string(text);
    return set;
  }
  set.name = text.substr(0, eq);
  const std::string_view spec = text.substr(eq + 1);
  const auto bad = [&](std::string_view what) {
    error = "--set " + std::string(text) + ": " + std::string(what);
    set.values.clear();
  };
  if (spec.find(':') != std::string_view::npos) {
    const std::size_t c1 = spec.find(':'), c2 = spec.find(':', c1 + 1);
    double from = 0, to = 0, step = 0;
    if (c2 == std::string_view::npos || spec.find(':', c2 + 1) != std::string_view::npos ||
        !readOptionNumber(spec.substr(0, c1), from) || !readOptionNumber(spec.substr(c1 + 1, c2 - c1 - 1), to) ||
        !readOptionNumber(spec.substr(c2 + 1), step)) {
      bad("FROM:TO:STEP wants three numbers");
      return set;
    }
    if (step == 0.0 || (to - from) / step < 0.0) {
      bad("the step does not lead from FROM to TO");
      return set;
    }
    // Each value from FROM directly, so that no rounding adds up along the sweep; a
    // later value within a rounding of TO is TO. The first is FROM as typed, however
    // close TO is: a step longer than the range must not skip it.
    const double slack = std::fabs(step) * 1e-9;
    set.values.push_back(from);
    for (std::size_t k = 1;; ++k) {
      const double v = from + static_cast<double>(k) * step;
      if (step > 0 ? v > to + slack : v < to - slack) break;
      if (set.values.size() == maxSweepValues) {
        bad("more than 100000 values");
        return set;
      }
      set.values.push_back(std::fabs(v - to) <= slack ? to : v);
    }
    return set;
  }
  std::size_t begin = 0;
  bool named = false;
  for (;;) {
    const std::size_t comma = spec.find(',', begin);
    const std::string_view item =
        spec.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    double v = 0;
    if (readOptionNumber(item, v)) {
      set.values.push_back(v);
    } else if (isWord(item)) {
      named = true;
    } else {
      bad("not a number list (use . as the decimal point) nor a list of names");
      return set;
    }
    set.words.emplace_back(item);
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  if (named)
    set.values.clear();
  else
    set.words.clear();
  return set;
}

}  // namespace edrive
