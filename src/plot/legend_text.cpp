/*
 * Builds the legend by comparing the runs' parameter entries by name and keeping those that don't
 * agree everywhere. legendItems gets the differing names once from differingEntries, then looks
 * each up again in every run, so items keep the same order from run to run.
 */
#include "plot/legend_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace edrive::plot {

namespace {

// The pointer refers into `run` and is valid only while its entries stay unchanged; null means the
// run has no such entry.
const record::ParameterEntry* findEntry(const record::RunRecord& run, const std::string& name) {
  for (const auto& e : run.entries)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

std::string valueText(double value) {
  // The shortest form of a double needs at most 24 characters, so the conversion cannot run out of
  // room.
  char buffer[32];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

std::vector<std::string> differingEntries(const std::vector<PlotRun>& runs) {
  std::vector<std::string> names;
  for (const PlotRun& run : runs)
    for (const auto& e : run.record.entries)
      if (std::find(names.begin(), names.end(), e.name) == names.end()) names.push_back(e.name);
  std::vector<std::string> differing;
  for (const std::string& name : names) {
    // Comparing with the first run is enough, as equality with it makes all runs equal. An entry
    // that is missing from some run counts as differing. Without runs there are no names, so
    // front() is not reached.
    const record::ParameterEntry* first = findEntry(runs.front().record, name);
    for (const PlotRun& run : runs) {
      const record::ParameterEntry* e = findEntry(run.record, name);
      if (!first || !e || e->value != first->value) {
        differing.push_back(name);
        break;
      }
    }
  }
  return differing;
}

std::vector<std::vector<std::string>> legendItems(const std::vector<PlotRun>& runs) {
  std::vector<std::vector<std::string>> items;
  // The program comparison below needs a first run.
  if (runs.empty()) return items;
  bool programsDiffer = false;
  for (const PlotRun& run : runs) programsDiffer |= run.record.program != runs.front().record.program;
  const std::vector<std::string> differing = differingEntries(runs);
  for (const PlotRun& run : runs) {
    std::vector<std::string> list = {std::to_string(run.number) + ":"};
    if (programsDiffer) list.push_back(run.record.program);
    for (const std::string& name : differing) {
      const record::ParameterEntry* e = findEntry(run.record, name);
      // A run without the entry gets no item for it, so the lists can differ in length.
      if (!e) continue;
      std::string item = (e->label.empty() ? e->name : e->label) + " = " + valueText(e->value);
      if (!e->unit.empty()) item += " " + e->unit;
      list.push_back(item);
    }
    if (run.record.outcome == record::Outcome::refused) list.push_back("refused");
    items.push_back(std::move(list));
  }
  return items;
}

}  // namespace edrive::plot
