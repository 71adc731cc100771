/*
 * Runs a drive program's calculation for callers outside the core, one run at a time or as a
 * threaded sweep, and converts parameter sets between cores, value lists and text. Each request
 * builds a fresh core from the profile, writes values into it, then calculates or reads it back,
 * so requests leave nothing behind for one another. A sweep cuts its runs into groups that worker
 * threads finish in any order, while the calling thread hands the records over in sweep order.
 * Callers look a program up by name and check a grid before they sweep it.
 */
#include "calculation_adapter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <mutex>
#include <optional>
#include <sched.h>
#include <system_error>
#include <thread>

#include "engine/run_record.h"
#include "engine/unattended_run.h"
#include "lanes/lane_path.h"
#include "lanes/sweep_group.h"
#include "program/drive_core.h"
#include "program/parameter_set.h"
#include "program/parameter_set_text.h"
#include "program/run_mode.h"
#include "separate/model/separate_drive_profile.h"
#include "series/model/series_drive_profile.h"

namespace edrive::python {

namespace {

// The stamp a batch run gets from the clock, in ISO 8601: "2026-12-31T19:37:10".
std::string stampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form is needed because sweep workers take stamps at the same time, and plain
  // localtime shares one static buffer.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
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

  bool switchingControlReadable(const Entries& entries) const override {
    return switchingControlOf(entries[static_cast<std::size_t>(profile_.switchingControlEntry)]).has_value();
  }

  Settings exampleSet() const override {
    DriveCore core(profile_);
    loadExampleSet(core.parameters, core.inputs, core.staticTorqueLine, core.drive);
    return settingsOf(core);
  }

  Settings startUpSet() const override { return settingsOf(DriveCore(profile_)); }

  record::RunRecord calculate(const Settings* base, const Settings& changes,
                              const SampleChoice& samples) const override {
    const std::unique_ptr<DriveCore> core = coreOf(base, changes, samples);
    const FinishedRun run = calculateUnattended(*core);
    // The stamp is taken after the calculation, so it tells when the run finished.
    return makeRunRecord(*core, run, stampNow());
  }

  std::string readSetText(std::string_view text, std::string_view fileName, Settings& set) const override {
    DriveCore core(profile_);
    std::string error = readParameterSetText(text, fileName, core);
    // On an error the caller's set stays as it was.
    if (error.empty()) set = settingsOf(core);
    return error;
  }

  std::string setText(const Settings& set) const override {
    DriveCore core(profile_);
    // Fields absent from the set keep their start-up values in the text.
    applySweepValues(core, set);
    return parameterSetText(core);
  }

  void sweep(const Settings* base, const Sweep& grid, std::size_t threads, const SampleChoice& samples,
             const Take& take) const override {
    const std::size_t runs = grid.runCount();
    // As the batch: groups of runs side by side in vector lanes for the graph's
    // samples (EDRIVE_SIMD may name the path), else one run at a time.
    LanePath path = LanePath::scalar;
    if (samples.spacing == SampleSpacing::graph && runs >= 2) {
      std::string note;
      path = chosenLanePath(std::getenv("EDRIVE_SIMD"), note);
    }
    const LaneKernel kernel = kernelFor(path, runs);
    const auto groupSize = static_cast<std::size_t>(kernel.lanes);
    // Rounded up so that a partial last group counts: 10 runs in groups of 4 give (10 + 3) / 4 = 3
    // groups, the last holding 2 runs.
    const std::size_t groups = (runs + groupSize - 1) / groupSize;
    struct Done {
      std::vector<record::RunRecord> records;
      std::exception_ptr failure;
    };
    std::vector<Done> done(groups);
    // Read and written only under the mutex: vector<bool> packs its flags into shared words, so
    // even writes to different groups would race.
    std::vector<bool> ready(groups, false);
    std::mutex mutex;
    std::condition_variable readyChanged;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> abandon{false};
    // Calculates group g and returns its records in sweep order, or the exception that ended it.
    // It runs on a worker, or on the calling thread when there are no workers.
    auto one = [&](std::size_t g) {
      const std::size_t first = g * groupSize;
      const std::size_t count = std::min(groupSize, runs - first);
      Done d;
      try {
        if (groupSize == 1) {
          d.records.push_back(calculate(base, grid.settingsOf(first), samples));
        } else {
          CalculatedGroup group = calculateGroup(
              count, [&](std::size_t k) { return coreOf(base, grid.settingsOf(first + k), samples); }, kernel);
          for (std::size_t k = 0; k < count; ++k)
            d.records.push_back(makeRunRecord(*group.cores[k], group.runs[k], stampNow()));
        }
      } catch (...) {
        // An exception leaving a thread's function would end the process, so it is kept here for
        // the calling thread to rethrow.
        d.failure = std::current_exception();
      }
      return d;
    };
    auto work = [&] {
      // The atomic increment gives each group to one worker. After abandon is set no new group is
      // claimed, but one already begun is finished.
      for (std::size_t g; !abandon && (g = next++) < groups;) {
        Done d = one(g);
        std::lock_guard lock(mutex);
        done[g] = std::move(d);
        ready[g] = true;
        readyChanged.notify_all();
      }
    };
    // The workers are told to stop and joined however the handing over ends.
    struct Pool {
      std::atomic<bool>& abandon;
      std::vector<std::thread> threads;
      // The pool is declared after everything the workers refer to, so it is destroyed first and
      // the join ends before the mutex, the flags and the results go away.
      ~Pool() {
        abandon = true;
        for (std::thread& t : threads) t.join();
      }
    } pool{abandon, {}};
    try {
      for (std::size_t k = 0; k < std::min(threads, groups); ++k) pool.threads.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: those that started share the runs, or this one does them.
    }
    for (std::size_t g = 0; g < groups; ++g) {
      Done d;
      if (pool.threads.empty()) {
        d = one(g);
      } else {
        std::unique_lock lock(mutex);
        // The predicate also covers a group that was finished before this wait began.
        readyChanged.wait(lock, [&] { return static_cast<bool>(ready[g]); });
        d = std::move(done[g]);
      }
      // A failure surfaces only when its group's turn comes, so the records of all earlier groups
      // have already reached take.
      if (d.failure) std::rethrow_exception(d.failure);
      for (std::size_t k = 0; k < d.records.size(); ++k)
        if (!take(g * groupSize + k, d.records[k])) return;
    }
  }

 private:
  // As the command line's batch: the example set, or a set read as --params reads
  // one; the samples of --samples; the --set values written over it.
  std::unique_ptr<DriveCore> coreOf(const Settings* base, const Settings& changes, const SampleChoice& samples) const {
    auto core = std::make_unique<DriveCore>(profile_);
    if (!base)
      loadExampleSet(core->parameters, core->inputs, core->staticTorqueLine, core->drive);
    else
      applySweepValues(*core, *base);
    core->steps.choice = samples;
    // Written last, so a change wins over the base set's value for the same field.
    applySweepValues(*core, changes);
    return core;
  }

  // Every entry, then every setting, as they stand in `core`.
  Settings settingsOf(const DriveCore& core) const {
    // Each value has exactly one of its two pointers set, field for an entry or mode for a
    // setting.
    Settings set;
    for (const EntryField& f : profile_.entryFields)
      set.push_back({&f, nullptr, core.parameters.entry[static_cast<std::size_t>(f.entry)]});
    for (const ModeField& m : profile_.runModes.fields) set.push_back({nullptr, &m, modeValueNow(core, m)});
    return set;
  }

  std::string_view name_;
  // Held by reference, so the profile must outlive this object.
  const DriveProfile& profile_;
};

}  // namespace

const DriveCalculation* DriveCalculation::named(std::string_view program) {
  // Built on the first call and kept until the program ends, so the returned pointers stay valid
  // and callers don't own them.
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
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string sweepProblem(const Sweep& grid) {
  std::size_t runs = 1;
  for (std::size_t k = 0; k < grid.axes.size(); ++k) {
    const SweepAxis& axis = grid.axes[k];
    // Both pointers must match: two different entries both have a null mode, so comparing that
    // alone would call them the same.
    for (std::size_t j = 0; j < k; ++j)
      if (grid.axes[j].field == axis.field && grid.axes[j].mode == axis.mode)
        return std::string(axis.name()) + " is set twice";
    // Dividing the limit avoids overflow in the product. With a limit of 1000, 40 runs so far and
    // 30 values, 1000 / 30 is 33 and 40 exceeds it, so the 1200 runs are refused. The empty test
    // comes first to keep the divisor from being zero.
    if (axis.values.empty() || runs > maxSweepRuns / axis.values.size())
      return "more than " + std::to_string(maxSweepRuns) + " runs";
    runs *= axis.values.size();
  }
  return {};
}

}  // namespace edrive::python
