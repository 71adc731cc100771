#include "calculation_adapter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <ctime>
#include <exception>
#include <mutex>
#include <optional>
#include <sched.h>
#include <system_error>
#include <thread>

#include "engine/run_record.h"
#include "engine/unattended_run.h"
#include "program/drive_core.h"
#include "program/parameter_set.h"
#include "separate/model/separate_drive_profile.h"
#include "series/model/series_drive_profile.h"

namespace edrive::python {

namespace {

// More runs than this in one sweep are surely a mistyped range (as --set has it).
constexpr std::size_t maxRuns = 1000000;

// The stamp a batch run gets from the clock, in ISO 8601: "2026-12-31T19:37:10".
std::string stampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The changes of run `index` of a sweep: the last axis changes fastest, as in loops
// nested in the order of the --set options.
Changes changesOf(const std::vector<Axis>& axes, std::size_t index) {
  Changes changes(axes.size());
  for (std::size_t k = axes.size(); k-- > 0;) {
    const Axis& a = axes[k];
    changes[k] = {a.field->entry, a.values[index % a.values.size()]};
    index /= a.values.size();
  }
  return changes;
}

// One program's calculation on the core: a DriveCore of its own for every run, so
// that runs on several threads share nothing but the profile's tables.
class CoreCalculation final : public DriveCalculation {
 public:
  CoreCalculation(std::string_view name, const DriveProfile& profile) : name_(name), profile_(profile) {}

  std::string_view name() const override { return name_; }
  std::span<const EntryField> fields() const override { return profile_.entryFields; }
  std::span<const ModeField> modeFields() const override { return profile_.runModes.fields; }

  Entries startUpEntries() const override { return DriveCore(profile_).parameters.entry; }

  Entries exampleEntries() const override {
    DriveCore core(profile_);
    loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
    return core.parameters.entry;
  }

  bool switchingControlReadable(const Entries& entries) const override {
    return switchingControlOf(entries[static_cast<std::size_t>(profile_.switchingControlEntry)]).has_value();
  }

  record::RunRecord calculate(const Entries* entries, const Changes& changes) const override {
    // As the command line's batch: the example set, or a set loaded as from a
    // parameter file; the --set values written over it, and what follows them.
    DriveCore core(profile_);
    if (!entries) {
      loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
    } else {
      for (int n = 1; n <= profile_.entryCount; ++n)
        core.parameters.entry[static_cast<std::size_t>(n)] = (*entries)[static_cast<std::size_t>(n)];
      followLoadedEntries(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
    }
    if (!changes.empty()) {
      for (const auto& [entry, value] : changes) core.parameters.entry[static_cast<std::size_t>(entry)] = value;
      followLoadedEntries(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
    }
    const FinishedRun run = calculateUnattended(core);
    return makeRunRecord(core, run, stampNow());
  }

  void sweep(const Entries* entries, const std::vector<Axis>& axes, std::size_t threads,
             const Take& take) const override {
    std::size_t runs = 1;
    for (const Axis& a : axes) runs *= a.values.size();
    struct Done {
      std::optional<record::RunRecord> record;
      std::exception_ptr failure;
    };
    std::vector<Done> done(runs);
    std::vector<bool> ready(runs, false);
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> abandon{false};
    auto one = [&](std::size_t i) {
      Done d;
      try {
        d.record = calculate(entries, changesOf(axes, i));
      } catch (...) {
        d.failure = std::current_exception();
      }
      return d;
    };
    auto work = [&] {
      for (std::size_t i; !abandon && (i = next++) < runs;) {
        Done d = one(i);
        std::lock_guard lock(mutex);
        done[i] = std::move(d);
        ready[i] = true;
        readyChanged.notify_all();
      }
    };
    // The workers are told to stop and joined however the handing over ends.
    struct Pool {
      std::atomic<bool>& abandon;
      std::vector<std::thread> threads;
      ~Pool() {
        abandon = true;
        for (std::thread& t : threads) t.join();
      }
    } pool{abandon, {}};
    try {
      for (std::size_t k = 0; k < std::min(threads, runs); ++k) pool.threads.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: those that started share the runs, or this one does them.
    }
    for (std::size_t i = 0; i < runs; ++i) {
      Done d;
      if (pool.threads.empty()) {
        d = one(i);
      } else {
        std::unique_lock lock(mutex);
        readyChanged.wait(lock, [&] { return static_cast<bool>(ready[i]); });
        d = std::move(done[i]);
      }
      if (d.failure) std::rethrow_exception(d.failure);
      if (!take(i, *d.record)) return;
    }
  }

 private:
  std::string_view name_;
  const DriveProfile& profile_;
};

}  // namespace

const DriveCalculation* DriveCalculation::named(std::string_view program) {
  static const CoreCalculation series("tulem-98", seriesDriveProfile());
  static const CoreCalculation separate("kasin-98", separateDriveProfile());
  if (program == series.name()) return &series;
  if (program == separate.name()) return &separate;
  return nullptr;
}

std::vector<std::string_view> DriveCalculation::programNames() { return {"tulem-98", "kasin-98"}; }

std::size_t usableCoreCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string sweepProblem(std::span<const EntryField>, const std::vector<Axis>& axes) {
  std::size_t runs = 1;
  for (std::size_t k = 0; k < axes.size(); ++k) {
    for (std::size_t j = 0; j < k; ++j)
      if (axes[j].field == axes[k].field)
        return std::string(axes[k].field->name) + ": entry " + std::to_string(axes[k].field->entry) + " is set twice";
    if (axes[k].values.empty() || runs > maxRuns / axes[k].values.size())
      return "more than " + std::to_string(maxRuns) + " runs";
    runs *= axes[k].values.size();
  }
  return {};
}

}  // namespace edrive::python
