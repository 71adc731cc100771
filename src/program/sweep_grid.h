#pragma once

// The parameter sets of a sweep: named entries and settings, each with the values it
// takes in turn, and every combination of them in one order, the last axis changing
// fastest. The batch's --set options and the Python package's runs and sweeps are
// both made of these, so that a sweep has the same runs in the same order in both.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/entry_fields.h"
#include "program/mode_fields.h"

namespace edrive {

struct DriveCore;

// An entry (field) or a setting beside the entries (mode), and its values (a
// choice's as its number).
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
  std::vector<SweepAxis> axes;  // in the order given

  // One run without any axis.
  std::size_t runCount() const;
  // The values of run `index` (from 0): the last axis changes fastest, as in loops
  // nested in the order of the axes.
  std::vector<SweepValue> settingsOf(std::size_t index) const;
};

// One axis as typed: a name, and its values as numbers, or as words for a setting
// that is a choice.
struct SweepRequest {
  std::string name;
  std::vector<double> values;
  std::vector<std::string> words;
};

// An error line ("--set NAME=V: why") for an unknown name (with the nearest known
// one), a name given twice, a value its field does not take or no drive can have
// (with the rule), or too many runs; else the sweep.
Sweep makeSweep(std::span<const SweepRequest> requests, std::span<const EntryField> fields,
                std::span<const ModeField> modes, std::string& error);

// The values of a setting as numbers: a choice's words or numbers 1, 2, …, or any
// finite number; an error line when one is none of these.
std::vector<double> settingValues(const SweepRequest& request, const ModeField& mode, std::string& error);

// More runs than this in one sweep are surely a mistyped range.
inline constexpr std::size_t maxSweepRuns = 1000000;

// Writes the values of one run into the program: the entries, then what follows
// them as after a loaded file, then the settings (only when one was given, so that
// a set without them runs in the mode it was loaded with).
void applySweepValues(DriveCore& core, const std::vector<SweepValue>& values);

// A value as --set and the result files write it: a choice's word, or the number.
std::string valueText(const SweepValue& value);

// The words of a choice, "start, braking".
std::string choiceList(const ModeField& mode);

}  // namespace edrive
