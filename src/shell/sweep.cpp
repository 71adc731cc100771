/*
 * Passes the --set options to the core's sweep builder in the form it takes, and builds the help
 * text that lists what those options accept. The help is made from the same field tables that the
 * sweep is given, so a new table row appears in it without a change here.
 */
#include "shell/sweep.h"

#include <charconv>
#include <vector>

#include "program/entry_rules.h"
#include "text/float_chars.h"

namespace edrive {

Sweep makeSweep(std::span<const SetOption> sets, std::span<const EntryField> fields, std::span<const ModeField> modes,
                std::string& error) {
  std::vector<SweepRequest> requests;
  requests.reserve(sets.size());
  for (const SetOption& set : sets) requests.push_back({set.name, set.values, set.words});
  // The explicit span type selects the core's overload; `requests` must live until that call
  // returns.
  return makeSweep(std::span<const SweepRequest>(requests), fields, modes, error);
}

std::string entryNamesHelp(std::span<const EntryField> fields, std::span<const ModeField> modes) {
  std::string h = "\nEntries for --set and --params (number, name, unit, values):\n";
  for (const EntryField& f : fields) {
    if (!f.settable) continue;
    std::string line = "  " + std::string(f.entry < 10 ? " " : "") + std::to_string(f.entry) + " " + std::string(f.name);
    if (!f.unit.empty()) line += " [" + std::string(f.unit) + "]";
    const std::optional<EntryRule> rule = entryRuleOf(f.name);
    std::string range = shortestGeneralText(f.min) + " to " + shortestGeneralText(f.max);
    // A rule's wording replaces the plain minimum, and for an efficiency the maximum too; an entry
    // without a rule shows its min and max.
    if (rule == EntryRule::positive) range = "above 0, to " + shortestGeneralText(f.max);
    if (rule == EntryRule::notNegative) range = "0 to " + shortestGeneralText(f.max);
    if (rule == EntryRule::efficiency) range = "above 0, to 1";
    line += "  " + range + (f.whole ? ", whole" : "");
    h += line + "\n";
  }
  h += "\nSettings for --set and --params (name, unit, values):\n";
  for (const ModeField& m : modes) {
    // Five blanks match the indent, two-digit number and space of the entry lines, so the names
    // line up.
    std::string line = "     " + std::string(m.name);
    if (!m.unit.empty()) line += " [" + std::string(m.unit) + "]";
    line += "  " + (m.choices.empty() ? std::string("a number: ") + std::string(m.text) : choiceList(m));
    h += line + "\n";
  }
  return h;
}

}  // namespace edrive
