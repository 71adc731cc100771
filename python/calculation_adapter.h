#pragma once

// What the Python module asks of the calculation, and the one file that knows how
// the programs calculate it. Behind this header is the core library's unattended
// run (engine/unattended_run.h) on a DriveCore of its own per run, as the command
// line's --batch calculates, so that a run from Python is the run of
// `--batch --results`, bit for bit.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program/drive_parameters.h"
#include "program/entry_fields.h"
#include "program/mode_fields.h"
#include "record/run_record.h"

namespace edrive::python {

// Entry n at index n, as in the parameter file; index 0 unused.
using Entries = std::array<double, maxEntryCount + 1>;
// (entry number, value) written over a set before a run.
using Changes = std::vector<std::pair<int, double>>;

// One swept entry and its values, in the order of the --set options.
struct Axis {
  const EntryField* field = nullptr;
  std::vector<double> values;
};

class DriveCalculation {
 public:
  // "tulem-98" or "kasin-98"; null for any other name.
  static const DriveCalculation* named(std::string_view program);
  static std::vector<std::string_view> programNames();

  virtual ~DriveCalculation() = default;

  virtual std::string_view name() const = 0;
  virtual std::span<const EntryField> fields() const = 0;
  int entryCount() const { return static_cast<int>(fields().size()); }
  // The run's settings beside the entries: mode, braking kind, initial state.
  virtual std::span<const ModeField> modeFields() const = 0;

  // The program's values at start-up, and with the example set of F4 loaded.
  virtual Entries startUpEntries() const = 0;
  virtual Entries exampleEntries() const = 0;
  // The parameter file's one check on loading: the switching control must be a
  // whole number the screens can take.
  virtual bool switchingControlReadable(const Entries& entries) const = 0;

  // `entries` (null: the example set, as --example) with `changes` written over them,
  // calculated as one run of a batch. A refused set or a run-time error comes back
  // as a refused run; other failures raise.
  virtual record::RunRecord calculate(const Entries* entries, const Changes& changes) const = 0;

  // Every combination of the axes' values (the last axis changing fastest), on
  // `threads` threads, handed to `take` on the calling thread in sweep order; a
  // false from `take` stops the sweep there.
  using Take = std::function<bool(std::size_t, record::RunRecord&)>;
  virtual void sweep(const Entries* entries, const std::vector<Axis>& axes, std::size_t threads,
                     const Take& take) const = 0;
};

// The cores this process may use.
std::size_t usableCoreCount();

// What the command line refuses in these axes as --set options besides the values
// (an entry set twice, more runs than one batch takes); empty when nothing.
std::string sweepProblem(std::span<const EntryField> fields, const std::vector<Axis>& axes);

}  // namespace edrive::python
