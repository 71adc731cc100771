#pragma once

// The parameter sets of a batch: the --set options resolved against the program's
// entries, and every combination of their values.

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/options.h"
#include "program/entry_fields.h"

namespace edrive {

struct SweepAxis {
  const EntryField* field = nullptr;
  std::vector<double> values;
};

struct Sweep {
  std::vector<SweepAxis> axes;  // in the order of the --set options

  // One run without any --set.
  std::size_t runCount() const;
  // The entries and values of run `index` (from 0): the last axis changes fastest,
  // as in loops nested in the order of the options.
  std::vector<std::pair<int, double>> settingsOf(std::size_t index) const;
};

// An error line for an unknown name, an entry set twice, a value its field does not
// take (with the allowed range) or too many runs; else the sweep.
Sweep makeSweep(std::span<const SetOption> sets, std::span<const EntryField> fields, std::string& error);

// The --help lines that list the entries --set takes.
std::string entryNamesHelp(std::span<const EntryField> fields);

}  // namespace edrive
