#include "shell/batch_run.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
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

#include "engine/run_loop.h"
#include "engine/run_record.h"
#include "engine/unattended_run.h"
#include "lanes/lane_path.h"
#include "lanes/sweep_group.h"
#include "interactive/program_run_record.h"
#include "engine/trace_writer.h"
#include "params/example_parameters.h"
#include "params/parameter_file.h"
#include "keys/end_signals.h"
#include "backends/headless/headless_backend.h"
#include "backends/program_runner.h"
#include "text/runtime_error.h"
#include "interactive/drive_program.h"
#include "program/parameter_set.h"
#include "record/formatted_run.h"
#include "record/results_directory.h"
#include "record/results_error.h"
#include "record/shard_file.h"
#include "shell/batch_progress.h"
#include "shell/batch_writer.h"
#include "shell/ordered_results.h"
#include "shell/results_sink.h"
#include "program/parameter_set_text.h"
#include "program/sample_choice.h"
#include "program/usable_cores.h"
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
  record::FormattedRun run;    // with --results its sample rows formatted; else without samples
  std::exception_ptr failure;  // anything but a refusal, to end the batch
};

// A program state of its own on a platform of its own, so that runs on several
// threads share nothing.
class BatchWorker {
 public:
  BatchWorker(const Options& options, const ProgramProfile& profile, const std::atomic<bool>& abandon)
      : backend_(screen_, {}), platform_(screen_, backend_, platformSettingsOf(options)), profile_(profile),
        abandon_(abandon) {}

  record::RunRecord calculate(const BaseSet& base, const std::vector<SweepValue>& settings, const SampleChoice& samples,
                              TraceWriter& trace) {
    const std::unique_ptr<DriveCore> made = coreOf(base, settings, samples);
    DriveCore& core = *made;
    const FinishedRun run = calculateUnattended(core, trace);
    return makeRunRecord(core, run, recordStamp(platform_.clock));
  }

  // Runs first..first + count − 1 of the sweep, side by side in the kernel's lanes
  // (lanes/sweep_group.h), each ended run as its record. No trace.
  std::vector<record::RunRecord> calculateGroup(const BaseSet& base, const Sweep& sweep, const SampleChoice& samples,
                                                std::size_t first, std::size_t count, LaneKernel kernel) {
    const CalculatedGroup group = edrive::calculateGroup(
        count, [&](std::size_t k) { return coreOf(base, sweep.settingsOf(first + k), samples); }, kernel);
    std::vector<record::RunRecord> records;
    for (std::size_t k = 0; k < count; ++k)
      records.push_back(makeRunRecord(*group.cores[k], group.runs[k], recordStamp(platform_.clock)));
    return records;
  }

 private:
  std::unique_ptr<DriveCore> coreOf(const BaseSet& base, const std::vector<SweepValue>& settings,
                                    const SampleChoice& samples) const {
    auto core = std::make_unique<DriveCore>(profile_.drive);
    core->abandon = &abandon_;
    startFrom(*core, base);
    core->steps.choice = samples;
    applySweepValues(*core, settings);
    return core;
  }

  ScreenBuffer screen_;
  HeadlessBackend backend_;
  Platform platform_;
  const ProgramProfile& profile_;
  const std::atomic<bool>& abandon_;
};

const char* signalName(int signo) {
  switch (signo) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

// Loads what the runs start from: a --params file, the example set or the data
// directory's file.
bool loadBase(Platform& platform, const DriveOptions& options, const ProgramInfo& info, const ProgramProfile& profile,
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
bool writeBaseSet(const DriveOptions& options, const ProgramInfo& info, const ProgramProfile& profile, const BaseSet& base,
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

int runBatch(Platform& platform, const Options& common, const DriveOptions& options, const ProgramInfo& info,
             const ProgramProfile& profile) {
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
            describeShard(profile.drive, base.parameters, sweep, options.samples, *options.shard, common.arguments);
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
  if (runs > 1000) std::cerr << info.name << ": " << runs << " runs\n";  // a mistyped step is seen at once
  std::unique_ptr<TraceWriter> trace;
  {
    DriveCore symbols(profile.drive);
    trace = common.trace.empty() ? std::make_unique<TraceWriter>()
                                  : std::make_unique<TraceWriter>(common.trace, symbols.model->stateSymbols());
  }
  // The trace is one file in run order, and the lanes keep no samples but the
  // graph's: with either, the runs go one at a time, on the scalar model. Otherwise
  // each thread takes a group of runs to calculate side by side in vector lanes,
  // where the processor has them (EDRIVE_SIMD may name the path: scalar, avx2 or
  // avx512), and a single run takes the lane loop in plain doubles.
  LanePath path = LanePath::scalar;
  if (!trace->enabled() && samples.spacing == SampleSpacing::graph) {
    const char* requested = std::getenv("EDRIVE_SIMD");
    if (runs >= 2) {
      std::string note;
      path = chosenLanePath(requested, note);
      if (!note.empty()) std::cerr << info.name << ": " << note << "\n";
    } else {
      path = singleRunPath(requested);
    }
  }
  const LaneKernel kernel = kernelFor(path, runs);
  const std::size_t groupSize = static_cast<std::size_t>(kernel.lanes);
  const std::size_t groups = (runs + groupSize - 1) / groupSize;
  const std::size_t threads = trace->enabled() ? 1 : std::min(usableCores(), groups);

  // The number each run will get, so that its rows are formatted where it was calculated.
  int firstNumber = 1;
  try {
    // A shard's runs keep their numbers in the whole sweep.
    if (results) firstNumber = options.shard ? static_cast<int>(start) + 1 : results->nextRunNumber();
  } catch (const record::ResultsError& e) {
    std::cerr << info.name << ": " << e.what() << "\n";
    return exitStatus::failed;
  }

  // The plots of a fresh directory take what they draw from the runs as they are
  // calculated, a feed a thread (the last for this one), rather than read it back.
  std::vector<std::unique_ptr<PlotFeed>> feeds;
  if (results && !options.noPlots && !options.shard && !figuresOnly && firstNumber == 1)
    for (std::size_t k = 0; k <= threads; ++k)
      if (auto feed = makePlotFeed(runs, k == 0)) feeds.push_back(std::move(feed));

  // Groups of runs pass to the writer in sweep order, at most a few ahead of it: some
  // sixteen runs a thread, whatever the lanes. (A window of single runs as narrow as
  // the threads made them all wait behind the slowest run.)
  const std::size_t groupsAhead = (threads + 1) * ((16 + groupSize - 1) / groupSize);
  OrderedResults<std::vector<RunResult>> window(groups, groupsAhead);
  std::atomic<bool> abandon{false};  // the runs in progress end at their next pass
  // The results of group g (the block's runs g·groupSize on), each run's own.
  auto calculate = [&](std::optional<BatchWorker>& worker, std::size_t g, PlotFeed* feed) {
    const std::size_t first = g * groupSize;
    const std::size_t count = std::min(groupSize, runs - first);
    std::vector<RunResult> group(count);
    try {
      if (!worker) worker.emplace(common, profile, abandon);
      std::vector<record::RunRecord> records;
      if (kernel.path == LanePath::scalar)
        records.push_back(worker->calculate(base, sweep.settingsOf(start + first), samples, *trace));
      else
        records = worker->calculateGroup(base, sweep, samples, start + first, count, kernel);
      for (std::size_t k = 0; k < count; ++k) {
        if (figuresOnly) records[k].samples = {};
        if (feed) feed->add(first + k, records[k]);
        if (results) {
          group[k].run = record::formatRun(std::move(records[k]), firstNumber + static_cast<int>(first + k));
        } else {
          records[k].samples = {};
          group[k].run.run = std::move(records[k]);
        }
      }
    } catch (...) {
      for (RunResult& r : group) r.failure = std::current_exception();
    }
    return group;
  };
  auto feedOf = [&](std::size_t thread) { return feeds.empty() ? nullptr : feeds[thread].get(); };
  auto work = [&](PlotFeed* feed) {
    std::optional<BatchWorker> worker;
    while (const auto g = window.nextIndex()) window.put(*g, calculate(worker, *g, feed));
  };
  std::vector<std::thread> pool;
  try {
    for (std::size_t k = 0; k < threads; ++k) pool.emplace_back(work, feedOf(k));
  } catch (const std::system_error&) {
    // No threads to be had (none at all in the browser build): the threads that
    // did start share the runs, or this thread does them in turn.
  }
  std::optional<BatchWorker> ownWorker;

  // The runs in sweep order, from this thread alone.
  BatchProgress progress(std::cerr, ::isatty(STDERR_FILENO) == 1, info.name, runs);
  // Summary lines on the same terminal take the progress line away first.
  BatchWriter writer(results ? &*results : nullptr, sweep, info.name,
                     ::isatty(STDOUT_FILENO) == 1 ? &progress : nullptr);
  if (options.shard) writer.keepSweepNumbers();
  int exitCode = exitStatus::ended;
  int signal = 0;
  // Adds group g's results to the writer; false when the batch ends with one of them.
  auto take = [&](std::vector<RunResult>& group, std::size_t g) {
    for (std::size_t k = 0; k < group.size(); ++k) {
      try {
        if (group[k].failure) std::rethrow_exception(group[k].failure);
        writer.add(start + g * groupSize + k, std::move(group[k].run));
      } catch (const RunAbandoned&) {
        if (signal == 0) signal = caughtSignal();
        return false;
      } catch (const std::exception& e) {
        progress.clear();
        std::cerr << info.name << ": " << e.what() << "\n";
        exitCode = exitStatus::failed;
        return false;
      }
    }
    return true;
  };
  try {
    for (std::size_t g = 0; g < groups && exitCode == exitStatus::ended && signal == 0; ++g) {
      std::optional<std::vector<RunResult>> group;
      while (!group && !(signal = caughtSignal())) {
        if (pool.empty()) {
          group = calculate(ownWorker, g, feedOf(threads));
        } else {
          // Waits in short steps, to keep the progress line and the group's age up to date.
          group = window.take(std::chrono::milliseconds(100));
          if (!group) {
            writer.writeIfDue();
            progress.update(g * groupSize);
          }
        }
      }
      if (group && take(*group, g)) {
        writer.writeIfDue();
        progress.update(std::min(runs, (g + 1) * groupSize));
      }
    }
    abandon = true;
    window.close();
    for (std::thread& t : pool) t.join();
    pool.clear();
    // Runs that ended whole before the signal reached them are kept, in order.
    if (signal)
      while (auto group = window.take(std::chrono::milliseconds(0)))
        if (!take(*group, window.taken() - 1)) break;
    writer.write();
  } catch (const record::ResultsError& e) {
    progress.clear();
    std::cerr << info.name << ": " << e.what() << "\n";
    exitCode = exitStatus::failed;
  }
  abandon = true;
  window.close();
  for (std::thread& t : pool) t.join();
  progress.clear();
  std::cout.flush();
  if (signal) {
    forgetCaughtSignal();
    std::cerr << info.name << ": ended by " << signalName(signal) << ": " << writer.written() << " of " << runs
              << " runs " << (results ? "written to " + options.results : std::string("calculated")) << "\n";
    return 128 + signal;
  }
  if (exitCode == exitStatus::ended && writer.anyRefused()) exitCode = exitStatus::refusedSet;
  // A signal while the plots are drawn ends the batch as well, its runs all written.
  // The feeds stand for the directory when it holds the batch's runs alone, all of them.
  bool fed = !feeds.empty() && writer.written() == runs;
  try {
    fed = fed && results->nextRunNumber() == static_cast<int>(runs) + 1;
  } catch (const record::ResultsError&) {
    fed = false;
  }
  // A shard draws nothing (the merge of all shards does), nor do figures only.
  if (results && writer.written() > 0 && !options.noPlots && !options.shard && !figuresOnly &&
      !writeResultPlots(options.results, info.name, common.arguments, [] { return caughtSignal() != 0; },
                        fed ? &feeds : nullptr))
    exitCode = exitStatus::failed;
  if (const int late = caughtSignal()) {
    forgetCaughtSignal();
    std::cerr << info.name << ": ended by " << signalName(late) << " while drawing the plots: " << writer.written()
              << " of " << runs << " runs written to " << options.results << "\n";
    return 128 + late;
  }
  return exitCode;
}

}  // namespace edrive
