#include "plot/legend_text.h"

#include <charconv>
#include <cmath>

namespace edrive::plot {

namespace {

// Told for every run, not only where runs differ: what kind of transient it is.
constexpr std::string_view modeName = "mode";
constexpr std::string_view brakingKindName = "brakingKind";

bool sameValue(const record::ParameterEntry& a, const record::ParameterEntry& b) {
  return a.value == b.value && a.word == b.word;
}

}  // namespace

std::string valueText(double value) {
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

EntriesByName entriesByName(const record::RunRecord& run) {
  EntriesByName byName;
  byName.reserve(run.entries.size());
  for (const auto& e : run.entries) byName.try_emplace(e.name, &e);  // the first of a name
  return byName;
}

const record::ParameterEntry* findEntry(const EntriesByName& entries, std::string_view name) {
  auto it = entries.find(name);
  return it == entries.end() ? nullptr : it->second;
}

// One pass over every entry of every run: each name keeps the first run's entry and
// whether some run lacks it or holds another value.
std::vector<std::string> differingEntries(const std::vector<PlotRun>& runs) {
  struct Seen {
    const record::ParameterEntry* first = nullptr;  // the first run's entry of the name
    std::size_t runs = 0;                           // runs that have it
    std::size_t lastRun = 0;                        // the run that counted it last, from 1
    bool differs = false;
  };
  std::vector<std::string_view> names;  // in order of appearance
  std::unordered_map<std::string_view, Seen> seen;
  if (!runs.empty()) {
    names.reserve(runs.front().record.entries.size());
    seen.reserve(runs.front().record.entries.size());
  }
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (const auto& e : runs[r].record.entries) {
      auto [it, added] = seen.try_emplace(e.name);
      Seen& s = it->second;
      if (added) names.push_back(e.name);
      if (s.lastRun == r + 1) continue;  // a second entry of the name in one run
      s.lastRun = r + 1;
      ++s.runs;
      if (r == 0) {
        s.first = &e;
      } else if (!s.first || !sameValue(e, *s.first)) {
        s.differs = true;
      }
    }
  }
  std::vector<std::string> differing;
  for (std::string_view name : names) {
    if (name == modeName || name == brakingKindName) continue;
    const Seen& s = seen.at(name);
    if (s.differs || s.runs != runs.size()) differing.emplace_back(name);
  }
  return differing;
}

std::string modeText(const EntriesByName& entries) {
  const record::ParameterEntry* mode = findEntry(entries, modeName);
  if (!mode || mode->word.empty()) return {};
  const record::ParameterEntry* kind = findEntry(entries, brakingKindName);
  if (mode->word == "braking" && kind && !kind->word.empty()) return mode->word + " " + kind->word;
  return mode->word;
}

std::vector<std::vector<std::string>> legendItems(const std::vector<PlotRun>& runs) {
  std::vector<std::vector<std::string>> items;
  if (runs.empty()) return items;
  bool programsDiffer = false;
  for (const PlotRun& run : runs) programsDiffer |= run.record.program != runs.front().record.program;
  const std::vector<std::string> differing = differingEntries(runs);
  for (const PlotRun& run : runs) {
    std::vector<std::string> list = {std::to_string(run.number) + ":"};
    if (programsDiffer) list.push_back(run.record.program);
    const EntriesByName entries = entriesByName(run.record);
    if (std::string mode = modeText(entries); !mode.empty()) list.push_back(std::move(mode));
    for (const std::string& name : differing) {
      const record::ParameterEntry* e = findEntry(entries, name);
      if (!e) continue;
      std::string item =
          (e->label.empty() ? e->name : e->label) + " = " + (e->word.empty() ? valueText(e->value) : e->word);
      if (!e->unit.empty()) item += " " + e->unit;
      list.push_back(item);
    }
    if (run.record.outcome == Outcome::refused) list.push_back("refused");
    items.push_back(std::move(list));
  }
  return items;
}

}  // namespace edrive::plot
