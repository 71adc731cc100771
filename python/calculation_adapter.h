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
#include "program/step_record.h"
#include "program/sweep_grid.h"
#include "record/run_record.h"

namespace edrive::python {

// Entry n at index n, as in the parameter file; index 0 unused.
using Entries = std::array<double, maxEntryCount + 1>;
// Entries and settings by field, as a set or the changes over it give them; written
// into a program as the batch writes its --set values (applySweepValues).
using Settings = std::vector<SweepValue>;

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

  // The program's entries at start-up.
  virtual Entries startUpEntries() const = 0;
  // The parameter file's one check on loading: the switching control must be a
  // whole number the screens can take.
  virtual bool switchingControlReadable(const Entries& entries) const = 0;

  // The example set: every entry, then every setting (mode, braking kind as their
  // numbers, the initial state in physical units).
  virtual Settings exampleSet() const = 0;
  // The same at start-up.
  virtual Settings startUpSet() const = 0;

  // `base` (null: the example set, as --example; else over the start-up values, as
  // --params reads a set) with `changes` written over it, calculated as one run of a
  // batch with --samples `samples`. A refused set or a run-time error comes back as
  // a refused run; other failures raise.
  virtual record::RunRecord calculate(const Settings* base, const Settings& changes,
                                      const SampleChoice& samples) const = 0;

  // The runs of `grid` in its order, on `threads` threads, handed to `take` on the
  // calling thread in sweep order; a false from `take` stops the sweep there.
  using Take = std::function<bool(std::size_t, record::RunRecord&)>;
  virtual void sweep(const Settings* base, const Sweep& grid, std::size_t threads, const SampleChoice& samples,
                     const Take& take) const = 0;

  // A parameter set as TOML text, read as --params reads it into the start-up
  // values: its error line, or empty with the whole set (every entry and setting) in `set`.
  virtual std::string readSetText(std::string_view text, std::string_view fileName, Settings& set) const = 0;
  // `set` over the start-up values as --write-params writes it.
  virtual std::string setText(const Settings& set) const = 0;
};

// The cores this process may use.
std::size_t usableCoreCount();

// What the command line refuses in these axes as --set options besides the values
// (a name set twice, more runs than one batch takes); empty when nothing.
std::string sweepProblem(const Sweep& grid);

}  // namespace edrive::python
