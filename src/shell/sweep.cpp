#include "shell/sweep.h"

#include <charconv>

#include "text/float_chars.h"

namespace edrive {

namespace {

// More runs than this in one batch are surely a mistyped range.
constexpr std::size_t maxRuns = 1000000;

std::string shortest(double v) {
  char buf[32];
  auto [end, ec] = toCharsShortestGeneral(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

std::size_t Sweep::runCount() const {
  std::size_t n = 1;
  for (const SweepAxis& a : axes) n *= a.values.size();
  return n;
}

std::vector<std::pair<int, double>> Sweep::settingsOf(std::size_t index) const {
  std::vector<std::pair<int, double>> settings(axes.size());
  for (std::size_t k = axes.size(); k-- > 0;) {
    const SweepAxis& a = axes[k];
    settings[k] = {a.field->entry, a.values[index % a.values.size()]};
    index /= a.values.size();
  }
  return settings;
}

Sweep makeSweep(std::span<const SetOption> sets, std::span<const EntryField> fields, std::string& error) {
  Sweep sweep;
  std::size_t runs = 1;
  for (const SetOption& set : sets) {
    const EntryField* field = findEntryField(fields, set.name);
    if (!field) {
      error = "--set " + set.name + ": no such entry (--help lists the names)";
      return {};
    }
    for (const SweepAxis& a : sweep.axes)
      if (a.field == field) {
        error = "--set " + set.name + ": entry " + std::to_string(field->entry) + " is set twice";
        return {};
      }
    for (double v : set.values) {
      const std::string problem = entryValueProblem(*field, v);
      if (!problem.empty()) {
        error = "--set " + std::string(field->name) + "=" + shortest(v) + ": " + problem;
        return {};
      }
    }
    if (set.values.empty() || runs > maxRuns / set.values.size()) {
      error = "--set: more than " + std::to_string(maxRuns) + " runs";
      return {};
    }
    runs *= set.values.size();
    sweep.axes.push_back({field, set.values});
  }
  return sweep;
}

std::string entryNamesHelp(std::span<const EntryField> fields) {
  std::string h = "\nEntries for --set (number, name, unit, values):\n";
  for (const EntryField& f : fields) {
    if (!f.settable) continue;
    std::string line = "  " + std::string(f.entry < 10 ? " " : "") + std::to_string(f.entry) + " " + std::string(f.name);
    if (!f.unit.empty()) line += " [" + std::string(f.unit) + "]";
    line += "  " + (f.whole ? shortest(f.min) + " to " + shortest(f.max) + ", whole"
                            : shortest(f.min) + " to " + shortest(f.max));
    h += line + "\n";
  }
  return h;
}

}  // namespace edrive
