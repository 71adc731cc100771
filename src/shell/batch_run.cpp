#include "shell/batch_run.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/prepare_calculation.h"
#include "engine/refusal_text.h"
#include "engine/run_end_text.h"
#include "engine/run_record.h"
#include "engine/unattended_run.h"
#include "lanes/lane_path.h"
#include "lanes/unattended_runs.h"
#include "interactive/program_run_record.h"
#include "engine/trace_writer.h"
#include "params/example_parameters.h"
#include "params/parameter_file.h"
#include "backends/headless/headless_backend.h"
#include "backends/program_runner.h"
#include "text/runtime_error.h"
#include "interactive/drive_program.h"
#include "program/parameter_set.h"
#include "record/results_directory.h"
#include "record/results_error.h"
#include "record/shard_file.h"
#include "shell/results_sink.h"
#include "shell/parameter_set_text.h"
#include "shell/sample_choice.h"
#include "shell/shard_description.h"
#include "shell/sweep.h"

namespace edrive {

namespace {

// What every run starts from: the entries, the mode and the mode inputs.
struct BaseSet {
  DriveParameters parameters;
  ModelInputs inputs;
  TextView staticTorqueLine;
  std::array<double, maxStateVariables> state{};  // the initial state a --params file gave
};

void startFrom(DriveCore& core, const BaseSet& base) {
  core.parameters = base.parameters;
  core.inputs = base.inputs;
  core.staticTorqueLine = base.staticTorqueLine;
  core.simulation.y = base.state;
}

struct RunResult {
  record::RunRecord record;
  std::exception_ptr failure;  // anything but a refusal, to end the batch
};

// A program state of its own on a platform of its own, so that runs on several
// threads share nothing.
class BatchWorker {
 public:
  BatchWorker(const Options& options, const ProgramProfile& profile)
      : backend_(screen_, {}), platform_(screen_, backend_, platformSettingsOf(options)), profile_(profile) {}

  record::RunRecord calculate(const BaseSet& base, const std::vector<SweepValue>& settings, const SampleChoice& samples,
                              TraceWriter& trace) {
    const std::unique_ptr<DriveCore> made = coreOf(base, settings, samples);
    DriveCore& core = *made;
    const FinishedRun run = calculateUnattended(core, trace);
    return makeRunRecord(core, run, recordStamp(platform_.clock));
  }

  // Runs first..first + count − 1 of the sweep, side by side in the kernel's lanes:
  // each prepared as calculateUnattended prepares it, the accepted ones calculated
  // together, each ended run as its record. No trace.
  std::vector<record::RunRecord> calculateGroup(const BaseSet& base, const Sweep& sweep, const SampleChoice& samples,
                                                std::size_t first, std::size_t count, LaneKernel kernel) {
    std::vector<std::unique_ptr<DriveCore>> cores;
    std::vector<FinishedRun> runs(count);
    std::vector<DriveCore*> prepared;
    std::vector<std::size_t> preparedIndex;
    for (std::size_t k = 0; k < count; ++k) {
      cores.push_back(coreOf(base, sweep.settingsOf(first + k), samples));
      DriveCore& core = *cores.back();
      try {
        core.parameters.initialStateEntered = false;
        const Preparation preparation = prepareCalculation(core);
        if (preparation != Preparation::go) {
          runs[k] = refusedRun(0, refusalMessage(core, preparation));
          continue;
        }
      } catch (const RuntimeError& e) {
        runs[k] = refusedRun(e.number(), runtimeErrorMessage(e.number()));
        continue;
      }
      prepared.push_back(&core);
      preparedIndex.push_back(k);
    }
    std::vector<FinishedRun> calculated = calculateUnattendedRuns(prepared, kernel);
    for (std::size_t j = 0; j < calculated.size(); ++j) {
      const std::size_t k = preparedIndex[j];
      runs[k] = std::move(calculated[j]);
      // A run-time error in a lane leaves no state to record what was calculated up
      // to it: that run is made again alone, on the scalar model, for its record.
      if (runs[k].outcome == Outcome::refused) {
        cores[k] = coreOf(base, sweep.settingsOf(first + k), samples);
        runs[k] = calculateUnattended(*cores[k]);
      }
    }
    std::vector<record::RunRecord> records;
    for (std::size_t k = 0; k < count; ++k) records.push_back(makeRunRecord(*cores[k], runs[k], recordStamp(platform_.clock)));
    return records;
  }

 private:
  std::unique_ptr<DriveCore> coreOf(const BaseSet& base, const std::vector<SweepValue>& settings,
                                    const SampleChoice& samples) const {
    auto core = std::make_unique<DriveCore>(profile_.drive);
    startFrom(*core, base);
    core->steps.choice = samples;
    applySweepValues(*core, settings);
    return core;
  }

  ScreenBuffer screen_;
  HeadlessBackend backend_;
  Platform platform_;
  const ProgramProfile& profile_;
};

// The cores this process may run on (a job runner or taskset may allow fewer than
// the machine has).
std::size_t usableCores() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string summaryLine(const record::RunRecord& r, int number_, const Sweep& sweep, std::size_t index) {
  std::string line;
  if (r.outcome == Outcome::refused) {
    line = runEndProblem(r, number_);
  } else {
    line = "run " + std::to_string(number_) + ": " + record::outcomeName(r.outcome);
    line += ", end " + number(r.endTime) + " s, peak current " + number(r.peakCurrent) + " A, efficiency " +
            number(r.efficiency);
    if (!r.switchTimes.empty()) {
      line += ", switches at";
      for (double t : r.switchTimes) line += " " + number(t);
      line += " s";
    }
  }
  const auto settings = sweep.settingsOf(index);
  for (std::size_t k = 0; k < settings.size(); ++k)
    line += std::string(k ? ", " : " (") + std::string(sweep.axes[k].name()) + " = " + valueText(settings[k]) +
            (k + 1 == settings.size() ? ")" : "");
  return line;
}

// Loads what the runs start from: a --params file, the example set or the data
// directory's file.
bool loadBase(Platform& platform, const Options& options, const ProgramInfo& info, const ProgramProfile& profile,
              BaseSet& base) {
  DriveProgram program(platform, profile);
  if (!options.params.empty()) {
    std::ifstream in(options.params, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << info.name << ": cannot read --params " << options.params << "\n";
      return false;
    }
    const std::string error = readParameterSetText(text.str(), options.params, program.core);
    if (!error.empty()) {
      std::cerr << info.name << ": " << error << "\n";
      return false;
    }
  } else {
    try {
      if (options.example)
        loadExampleParameters(program);
      else
        loadParameterFile(program);
    } catch (const RuntimeError& e) {
      std::cerr << info.name << ": cannot read the parameter file " << parameterFilePath(program.dataDirectory, profile)
                << " (error " << e.number() << "); --example takes the built-in set\n";
      return false;
    }
  }
  base.parameters = program.core.parameters;
  base.inputs = program.core.inputs;
  base.staticTorqueLine = program.core.staticTorqueLine;
  base.state = program.core.simulation.y;
  return true;
}

// --write-params: the set every run starts from, with the --set values of a batch
// that sweeps nothing.
bool writeBaseSet(const Options& options, const ProgramInfo& info, const ProgramProfile& profile, const BaseSet& base,
                  const Sweep& sweep) {
  if (sweep.runCount() != 1) {
    std::cerr << info.name << ": --write-params writes one set, and these --set options sweep "
              << sweep.runCount() << "\n";
    return false;
  }
  DriveCore core(profile.drive);
  startFrom(core, base);
  applySweepValues(core, sweep.settingsOf(0));
  const std::string text = parameterSetText(core);
  std::ofstream out(options.writeParams, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << info.name << ": cannot write --write-params " << options.writeParams << "\n";
    return false;
  }
  return true;
}

}  // namespace

int runBatch(Platform& platform, const Options& options, const ProgramInfo& info, const ProgramProfile& profile) {
  std::string error;
  const Sweep sweep = makeSweep(options.sets, profile.drive.entryFields, profile.drive.runModes.fields, error);
  if (!error.empty()) {
    std::cerr << info.name << ": " << error << "\n";
    return exitStatus::failed;
  }
  BaseSet base;
  if (!options.countRuns && !loadBase(platform, options, info, profile, base)) return exitStatus::failed;
  if (!options.countRuns && !options.writeParams.empty() && !writeBaseSet(options, info, profile, base, sweep))
    return exitStatus::failed;

  const std::size_t total = sweep.runCount();
  if (options.countRuns) {
    std::cout << total << "\n";
    return exitStatus::ended;
  }
  record::RunBlock block{0, static_cast<long long>(total)};
  if (options.shard) {
    if (static_cast<std::size_t>(options.shard->count) > total) {
      std::cerr << info.name << ": --shard " << options.shard->index << "/" << options.shard->count
                << ": the sweep has only " << total << (total == 1 ? " run" : " runs") << "\n";
      return exitStatus::failed;
    }
    block = record::shardBlock(static_cast<long long>(total), options.shard->index, options.shard->count);
  }

  std::optional<record::ResultsDirectory> results;
  std::size_t start = static_cast<std::size_t>(block.begin);
  try {
    if (!options.results.empty()) {
      const DriveCore core(profile.drive);
      results.emplace(options.results, resultsLayout(core));
      tellMended(*results, info.name);
      const std::optional<record::ShardDescription> held = record::readShardFile(options.results);
      if (options.shard) {
        const record::ShardDescription shard =
            describeShard(profile.drive, base.parameters, sweep, options.samples, *options.shard, options.arguments);
        start = resumeShard(*results, held, shard, info.name);
      } else if (held) {
        std::cerr << info.name << ": " << options.results << ": holds shard " << held->index << "/" << held->count
                  << " of a sweep; a batch without --shard wants a directory of its own\n";
        return exitStatus::failed;
      }
    }
  } catch (const record::ResultsError& e) {
    std::cerr << info.name << ": " << e.what() << "\n";
    return exitStatus::failed;
  }

  const bool figuresOnly = options.samples == "none";
  const SampleChoice samples = sampleChoiceOf(options.samples);
  const std::size_t runs = static_cast<std::size_t>(block.end) - start;
  std::unique_ptr<TraceWriter> trace;
  {
    DriveCore symbols(profile.drive);
    trace = options.trace.empty() ? std::make_unique<TraceWriter>()
                                  : std::make_unique<TraceWriter>(options.trace, symbols.model->stateSymbols());
  }
  // The trace is one file in run order, and the lanes keep no samples but the
  // graph's: with either, the runs go one at a time, on the scalar model. Otherwise
  // each thread takes a group of runs to calculate side by side in vector lanes,
  // where the processor has them (EDRIVE_SIMD may name the path: scalar, avx2 or
  // avx512).
  LanePath path = LanePath::scalar;
  if (!trace->enabled() && samples.spacing == SampleSpacing::graph && runs >= 2) {
    std::string note;
    path = chosenLanePath(std::getenv("EDRIVE_SIMD"), note);
    if (!note.empty()) std::cerr << info.name << ": " << note << "\n";
  }
  const LaneKernel kernel = kernelFor(path, runs);
  const std::size_t groupSize = static_cast<std::size_t>(kernel.lanes);
  const std::size_t groups = (runs + groupSize - 1) / groupSize;
  const std::size_t threads = trace->enabled() ? 1 : std::min(usableCores(), groups);

  std::vector<std::optional<RunResult>> done(runs);
  std::mutex mutex;
  std::condition_variable ready;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> abandon{false};
  // Workers run at most this many runs ahead of the one written next, so that
  // finished records do not pile up while the writer is behind.
  const std::size_t lookahead = 4 * std::max<std::size_t>(threads, 1) * groupSize;
  std::size_t written = 0;
  std::condition_variable room;
  // The results of group g (the block's runs g·groupSize on), each run's own.
  auto calculate = [&](std::optional<BatchWorker>& worker, std::size_t g) {
    const std::size_t first = g * groupSize;
    const std::size_t count = std::min(groupSize, runs - first);
    std::vector<RunResult> results(count);
    try {
      if (!worker) worker.emplace(options, profile);
      if (groupSize == 1) {
        results[0].record = worker->calculate(base, sweep.settingsOf(start + first), samples, *trace);
      } else {
        std::vector<record::RunRecord> records =
            worker->calculateGroup(base, sweep, samples, start + first, count, kernel);
        for (std::size_t k = 0; k < count; ++k) results[k].record = std::move(records[k]);
      }
      if (figuresOnly)
        for (RunResult& r : results) r.record.samples = {};
    } catch (...) {
      for (RunResult& r : results) r.failure = std::current_exception();
    }
    return results;
  };
  auto work = [&] {
    std::optional<BatchWorker> worker;
    for (std::size_t g; !abandon && (g = next++) < groups;) {
      {
        std::unique_lock lock(mutex);
        room.wait(lock, [&] { return abandon || g * groupSize < written + lookahead; });
      }
      std::vector<RunResult> results = calculate(worker, g);
      std::lock_guard lock(mutex);
      for (std::size_t k = 0; k < results.size(); ++k) done[g * groupSize + k] = std::move(results[k]);
      ready.notify_all();
    }
  };
  std::vector<std::thread> pool;
  try {
    for (std::size_t k = 0; k < threads; ++k) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No threads to be had (none at all in the browser build): the threads that
    // did start share the runs, or this thread does them in turn.
  }
  std::optional<BatchWorker> ownWorker;

  // The runs in sweep order, from this thread alone.
  int exitCode = exitStatus::ended;
  bool appended = false;
  for (std::size_t j = 0; j < runs && exitCode != exitStatus::failed; ++j) {
    RunResult result;
    if (pool.empty()) {
      if (!done[j]) {
        std::vector<RunResult> results = calculate(ownWorker, j / groupSize);
        for (std::size_t k = 0; k < results.size(); ++k) done[j + k] = std::move(results[k]);
      }
      result = std::move(*done[j]);
      done[j].reset();
    } else {
      std::unique_lock lock(mutex);
      ready.wait(lock, [&] { return done[j].has_value(); });
      result = std::move(*done[j]);
      done[j].reset();
      written = j + 1;
      room.notify_all();
    }
    const std::size_t i = start + j;
    try {
      if (result.failure) std::rethrow_exception(result.failure);
      int number_ = static_cast<int>(i) + 1;
      if (results) {
        number_ = results->append(result.record, options.shard ? number_ : 0);
        appended = true;
        tellMended(*results, info.name);
      }
      std::cout << summaryLine(result.record, number_, sweep, i) << "\n";
      if (result.record.outcome == Outcome::refused) {
        std::cerr << info.name << ": " << runEndProblem(result.record, number_) << "\n";
        exitCode = exitStatus::refusedSet;
      }
    } catch (const std::exception& e) {
      std::cerr << info.name << ": " << e.what() << "\n";
      exitCode = exitStatus::failed;
    }
  }
  {
    std::lock_guard lock(mutex);
    abandon = true;
    room.notify_all();
  }
  for (std::thread& t : pool) t.join();
  std::cout.flush();
  // A shard draws nothing: the merge of all shards does.
  if (appended && !options.shard && !figuresOnly && !writeResultPlots(options.results, info.name, options.arguments))
    exitCode = exitStatus::failed;
  return exitCode;
}

}  // namespace edrive
