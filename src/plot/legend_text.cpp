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
  // The shortest form of a double needs at most 24 characters, so the conversion cannot run out of
  // room.
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::string modeText(const EntriesByName& entries) {
  const record::ParameterEntry* mode = findEntry(entries, modeName);
  if (!mode || mode->word.empty()) return {};
  const record::ParameterEntry* kind = findEntry(entries, brakingKindName);
  if (mode->word == "braking" && kind && !kind->word.empty()) return mode->word + " " + kind->word;
  return mode->word;
}

bool isModeEntry(std::string_view name) { return name == modeName || name == brakingKindName; }

std::string entryValueText(const record::ParameterEntry& entry) {
  if (!entry.word.empty()) return entry.word;
  const double v = entry.value;
  // The fields take at most five digits after the point: a value the preparation
  // calculated (the flux at the first knee point) has no more than a typed one.
  constexpr int fieldDecimals = 5;
  if (std::isfinite(v) && std::fabs(v) < 1e15) {
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, fieldDecimals);
    std::string text(buffer, r.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    if (text != "0" || v == 0.0) return text;
  }
  // Beyond what a field shows (set another way): six significant digits.
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
  return std::string(buffer, r.ptr);
}

std::vector<std::string> modeWords(const record::RunRecord& run) {
  std::vector<std::string> words;
  if (std::string mode = modeText(entriesByName(run)); !mode.empty()) words.push_back(std::move(mode));
  return words;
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

std::vector<ProgramRuns> runsByProgram(const std::vector<PlotRun>& runs) {
  std::vector<ProgramRuns> groups;
  std::unordered_map<std::string_view, std::size_t> groupOf;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    auto [it, added] = groupOf.try_emplace(runs[i].record.program, groups.size());
    if (added) groups.push_back({runs[i].record.program, {}});
    groups[it->second].runs.push_back(i);
  }
  return groups;
}

std::vector<std::vector<std::string>> legendItems(const std::vector<PlotRun>& runs) {
  std::vector<std::vector<std::string>> items(runs.size());
  for (const ProgramRuns& group : runsByProgram(runs)) {
    std::vector<PlotRun> same;  // the group's runs without their samples: only entries count here
    same.reserve(group.runs.size());
    for (std::size_t i : group.runs) {
      PlotRun r;
      r.record.entries = runs[i].record.entries;
      same.push_back(std::move(r));
    }
    const std::vector<std::string> differing = differingEntries(same);
    for (std::size_t i : group.runs) {
      const PlotRun& run = runs[i];
      std::vector<std::string>& list = items[i];
      list.push_back(std::to_string(run.number) + ":");
      const EntriesByName entries = entriesByName(run.record);
      if (std::string mode = modeText(entries); !mode.empty()) list.push_back(std::move(mode));
      for (const std::string& name : differing) {
        const record::ParameterEntry* e = findEntry(entries, name);
        if (!e) continue;
        std::string item = (e->label.empty() ? e->name : e->label) + " = " + entryValueText(*e);
        if (!e->unit.empty()) item += " " + e->unit;
        list.push_back(item);
      }
      if (run.record.outcome == Outcome::refused) list.push_back("refused");
    }
  }
  return items;
}

}  // namespace edrive::plot
