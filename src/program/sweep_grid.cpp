/*
 * Resolves each request to an entry or a setting, checks its values and makes an axis of them; the
 * axes together number the runs of the sweep. makeSweep builds the axes, settingsOf decodes a
 * run's index into one value per axis, and applySweepValues writes such a list into the core. A
 * problem ends the build with a line in error and an empty Sweep. Since an empty Sweep still
 * counts as one run, success shows in error and not in the sweep.
 */
#include "program/sweep_grid.h"

#include <charconv>
#include <cmath>

#include "program/drive_core.h"
#include "program/entry_rules.h"
#include "program/nearest_name.h"
#include "program/parameter_set.h"
#include "program/run_mode.h"
#include "text/float_chars.h"

namespace edrive {

namespace {

// Entries that are not settable are left out of the candidates, so the hint does not suggest them.
std::string unknownName(std::string_view name, std::span<const EntryField> fields, std::span<const ModeField> modes) {
  std::vector<std::string_view> known;
  for (const EntryField& f : fields)
    if (f.settable) known.push_back(f.name);
  for (const ModeField& m : modes) known.push_back(m.name);
  const std::string near = nearestName(name, known);
  return "--set " + std::string(name) + ": no such entry or setting" +
         (near.empty() ? std::string(" (--help lists the names)") : "; did you mean " + near + "?");
}

}  // namespace

std::string choiceList(const ModeField& mode) {
  std::string list;
  for (std::string_view w : mode.choices) list += (list.empty() ? "" : ", ") + std::string(w);
  return list;
}

// Leaves error alone on success, so it must come in empty for the caller to tell. For a plain
// number setting the values come back even when error was set; for a choice a bad item returns an
// empty list.
std::vector<double> settingValues(const SweepRequest& set, const ModeField& mode, std::string& error) {
  std::vector<double> values;
  if (mode.choices.empty()) {
    if (!set.words.empty()) error = "--set " + set.name + ": " + std::string(mode.name) + " takes a number";
    for (double v : set.values) {
      if (!std::isfinite(v)) error = "--set " + set.name + ": not a finite number";
      values.push_back(v);
    }
    return values;
  }
  for (const std::string& w : set.words) {
    const int choice = choiceOf(mode, w);
    // Choices are numbered from 1, which leaves 0 from choiceOf to mean that the word is unknown.
    if (choice == 0) {
      error = "--set " + std::string(mode.name) + "=" + w + ": " + std::string(mode.name) + " is one of " +
              choiceList(mode);
      return {};
    }
    values.push_back(choice);
  }
  for (double v : set.values) {
    // Only whole numbers within the list pass: with three choices 2 is taken, while 2.5 and 4 are
    // refused. NaN differs from its own floor, and infinity is above the size, so both fail here
    // too.
    if (v != std::floor(v) || v < 1 || v > static_cast<double>(mode.choices.size())) {
      error = "--set " + std::string(mode.name) + "=" + shortestGeneralText(v) + ": " + std::string(mode.name) +
              " is one of " + choiceList(mode) + " (or 1 to " + std::to_string(mode.choices.size()) + ")";
      return {};
    }
    values.push_back(v);
  }
  return values;
}

std::size_t Sweep::runCount() const {
  std::size_t n = 1;
  for (const SweepAxis& a : axes) n *= a.values.size();
  return n;
}

// Takes the index apart like a number with mixed digits, from the last axis to the first. With
// axes of 2 and 3 values, index 4 gives 4 % 3 = 1 for the last axis, then 4 / 3 = 1 and 1 % 2 = 1
// for the first: the second value of each. No axis may be empty, which makeSweep ensures.
std::vector<SweepValue> Sweep::settingsOf(std::size_t index) const {
  std::vector<SweepValue> settings(axes.size());
  for (std::size_t k = axes.size(); k-- > 0;) {
    const SweepAxis& a = axes[k];
    settings[k] = {a.field, a.mode, a.values[index % a.values.size()]};
    index /= a.values.size();
  }
  return settings;
}

Sweep makeSweep(std::span<const SweepRequest> sets, std::span<const EntryField> fields,
                std::span<const ModeField> modes, std::string& error) {
  Sweep sweep;
  std::size_t runs = 1;
  for (const SweepRequest& set : sets) {
    SweepAxis axis;
    axis.field = findEntryField(fields, set.name);
    // Entries are searched first, so a name known to both lists means the entry.
    if (!axis.field) axis.mode = findModeField(modes, set.name);
    if (!axis.field && !axis.mode) {
      error = unknownName(set.name, fields, modes);
      return {};
    }
    // Compares the fields found and not the text typed, so two spellings that lead to the same
    // field count as a repeat.
    for (const SweepAxis& a : sweep.axes)
      if (a.field == axis.field && a.mode == axis.mode) {
        error = "--set " + set.name + ": " + std::string(axis.name()) + " is set twice";
        return {};
      }
    if (axis.field) {
      if (!set.words.empty()) {
        error = "--set " + set.name + ": " + std::string(axis.field->name) + " takes numbers";
        return {};
      }
      const std::optional<EntryRule> rule = entryRuleOf(axis.field->name);
      for (double v : set.values) {
        const std::string problem = entryValueProblem(*axis.field, v);
        if (!problem.empty()) {
          error = "--set " + std::string(axis.field->name) + "=" + shortestGeneralText(v) + ": " + problem;
          return {};
        }
        if (rule && !followsRule(*rule, v)) {
          error = "--set " + std::string(axis.field->name) + "=" + shortestGeneralText(v) + ": " +
                  std::string(axis.field->name) + " must be " + std::string(ruleText(*rule));
          return {};
        }
      }
      axis.values = set.values;
    } else {
      axis.values = settingValues(set, *axis.mode, error);
      if (!error.empty()) return {};
    }
    // Dividing the limit keeps the product from overflowing before it is tested. With 1000 runs so
    // far, 1000 more values pass (the quotient is 1000), but 1001 do not (it is 999). The test for
    // an empty list must stay in front, as it guards the division.
    if (axis.values.empty() || runs > maxSweepRuns / axis.values.size()) {
      error = "--set: more than " + std::to_string(maxSweepRuns) + " runs";
      return {};
    }
    runs *= axis.values.size();
    sweep.axes.push_back(std::move(axis));
  }
  return sweep;
}

// Works in two passes whatever the order of the values: followLoadedEntries is handed the core's
// inputs and drive, so the settings are written after it and have the last word.
void applySweepValues(DriveCore& core, const std::vector<SweepValue>& values) {
  bool entries = false, modes = false;
  for (const SweepValue& v : values) {
    if (!v.field) continue;
    core.parameters.entry[static_cast<std::size_t>(v.field->entry)] = v.value;
    entries = true;
  }
  // As after loading a file: the switching control and what else follows the entries.
  if (entries)
    followLoadedEntries(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
  for (const SweepValue& v : values) {
    if (!v.mode) continue;
    setModeValue(core, *v.mode, v.value);
    modes = true;
  }
  if (modes) applyRunMode(core);
}

std::string valueText(const SweepValue& value) {
  // The range is tested before the cast, as the value serves as an index one lower: 2 names
  // choices[1].
  if (value.mode && !value.mode->choices.empty() && value.value >= 1 &&
      value.value <= static_cast<double>(value.mode->choices.size()))
    return std::string(value.mode->choices[static_cast<std::size_t>(value.value) - 1]);
  return shortestGeneralText(value.value);
}

}  // namespace edrive
