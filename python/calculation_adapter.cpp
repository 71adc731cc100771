#include "calculation_adapter.h"

#include <memory>

#include "engine/batch_runs.h"
#include "engine/sweep.h"
#include "engine/trace_writer.h"
#include "params/example_parameters.h"
#include "platform/headless/headless_backend.h"
#include "program/drive_program.h"
#include "program/parameter_set.h"
#include "separate/separate_profile.h"
#include "series/series_profile.h"

namespace edrive::python {

namespace {

Sweep sweepOf(const std::vector<Axis>& axes) {
  Sweep sweep;
  for (const Axis& a : axes) sweep.axes.push_back({a.field, a.values});
  return sweep;
}

// One program's calculation on the batch path. Each call builds what it needs, so
// that calls from several Python threads share nothing but the profile's tables.
class BatchPathCalculation final : public DriveCalculation {
 public:
  BatchPathCalculation(std::string_view name, const ProgramProfile& profile) : name_(name), profile_(profile) {}

  std::string_view name() const override { return name_; }
  std::span<const EntryField> fields() const override { return profile_.entryFields; }

  Entries startUpEntries() const override {
    Scratch scratch;
    DriveProgram program(scratch.platform, profile_);
    return program.parameters.entry;
  }

  Entries exampleEntries() const override {
    Scratch scratch;
    return exampleBase(scratch.platform, profile_).parameters.entry;
  }

  bool switchingControlReadable(const Entries& entries) const override {
    return switchingControlOf(entries[static_cast<std::size_t>(profile_.switchingControlEntry)]).has_value();
  }

  record::RunRecord calculate(const Entries* entries, const Changes& changes) const override {
    Scratch scratch;
    const BatchBase base = baseOf(scratch.platform, entries);
    BatchWorker worker({}, profile_);
    TraceWriter noTrace;
    return worker.calculate(base, changes, noTrace);
  }

  void sweep(const Entries* entries, const std::vector<Axis>& axes, std::size_t threads,
             const Take& take) const override {
    Scratch scratch;
    const BatchBase base = baseOf(scratch.platform, entries);
    TraceWriter noTrace;
    calculateInOrder(base, sweepOf(axes), threads, {}, profile_, noTrace,
                     [&](std::size_t i, BatchRunResult& result) {
                       if (result.failure) std::rethrow_exception(result.failure);
                       return take(i, result.record);
                     });
  }

 private:
  // A headless platform for the program states that only hold a set.
  struct Scratch {
    Scratch() : backend(screen, {}), platform(screen, backend, {}) {}
    ScreenBuffer screen;
    HeadlessBackend backend;
    Platform platform;
  };

  // As the command line starts a batch: the example set, or a set loaded as from a
  // parameter file (start-up values, the entries, then what follows them).
  BatchBase baseOf(Platform& platform, const Entries* entries) const {
    if (!entries) return exampleBase(platform, profile_);
    DriveProgram program(platform, profile_);
    for (int n = 1; n <= profile_.entryCount; ++n)
      program.parameters.entry[static_cast<std::size_t>(n)] = (*entries)[static_cast<std::size_t>(n)];
    followLoadedEntries(program.parameters, program.inputs, program.staticTorqueLine, profile_);
    return {program.parameters, program.inputs, program.staticTorqueLine};
  }

  std::string_view name_;
  const ProgramProfile& profile_;
};

}  // namespace

const DriveCalculation* DriveCalculation::named(std::string_view program) {
  static const BatchPathCalculation series("tulem-98", seriesProfile());
  static const BatchPathCalculation separate("kasin-98", separateProfile());
  if (program == series.name()) return &series;
  if (program == separate.name()) return &separate;
  return nullptr;
}

std::vector<std::string_view> DriveCalculation::programNames() { return {"tulem-98", "kasin-98"}; }

std::size_t usableCoreCount() { return usableCores(); }

std::string sweepProblem(std::span<const EntryField> fields, const std::vector<Axis>& axes) {
  std::vector<SetOption> sets;
  for (const Axis& a : axes) sets.push_back({std::string(a.field->name), a.values});
  std::string error;
  makeSweep(sets, fields, error);
  return error;
}

}  // namespace edrive::python
