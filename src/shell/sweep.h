#pragma once

// The parameter sets of a batch: the --set options resolved against the program's
// entries and settings, and every combination of their values.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "backends/options.h"
#include "program/entry_fields.h"
#include "program/mode_fields.h"

namespace edrive {

struct DriveCore;

// One --set: an entry (field) or a setting beside the entries (mode), and its values
// (a choice's as its number).
struct SweepAxis {
  const EntryField* field = nullptr;
  const ModeField* mode = nullptr;
  std::vector<double> values;

  std::string_view name() const { return field ? field->name : mode->name; }
};

struct SweepValue {
  const EntryField* field = nullptr;
  const ModeField* mode = nullptr;
  double value = 0.0;
};

struct Sweep {
  std::vector<SweepAxis> axes;  // in the order of the --set options

  // One run without any --set.
  std::size_t runCount() const;
  // The values of run `index` (from 0): the last axis changes fastest, as in loops
  // nested in the order of the options.
  std::vector<SweepValue> settingsOf(std::size_t index) const;
};

// An error line for an unknown name (with the nearest known one), a name set twice,
// a value its field does not take or no drive can have (with the rule), or too many
// runs; else the sweep.
Sweep makeSweep(std::span<const SetOption> sets, std::span<const EntryField> fields,
                std::span<const ModeField> modes, std::string& error);

// Writes the values of one run into the program: the entries, then what follows
// them as after a loaded file, then the settings (only when one was given, so that
// a set without them runs in the mode it was loaded with).
void applySweepValues(DriveCore& core, const std::vector<SweepValue>& values);

// A value as --set and the result files write it: a choice's word, or the number.
std::string valueText(const SweepValue& value);

// The --help lines that list the entries and settings --set takes.
std::string entryNamesHelp(std::span<const EntryField> fields, std::span<const ModeField> modes);

}  // namespace edrive
