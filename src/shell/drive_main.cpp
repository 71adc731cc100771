/*
 * Starts a drive program from its command line and turns its end into the process's exit code. The
 * option reader is filled while runProgram parses, and the lambda then runs with the finished
 * values. A batch leaves at once through ProgramEnd; otherwise the program state is built, the
 * results sink and trace are attached to it, and the main loop takes over. That loop has no normal
 * way out, so the closing work on the results hangs on catching ProgramEnd.
 */
#include "shell/drive_main.h"

#include <iostream>
#include <optional>

#include "engine/run_record.h"
#include "engine/trace_writer.h"
#include "params/parameter_file.h"
#include "text/runtime_error.h"
#include "interactive/drive_program.h"
#include "program/parameter_set.h"
#include "record/results_error.h"
#include "shell/batch_run.h"
#include "shell/drive_options.h"
#include "shell/main_loop.h"
#include "shell/results_sink.h"
#include "program/sample_choice.h"
#include "shell/sweep.h"
#include "shell/warm_up.h"

namespace edrive {

namespace {

// A data directory whose folder is not there would fail only at the first F2 or
// F3: say so at once.
void warnMissingDataDirectory(const DriveProgram& program, const std::string& name) {
  const std::string path = parameterFilePath(program.dataDirectory, program.profile);
  // The resolved path is thrown away: the call serves only as a probe, and errors other than a
  // missing path are passed over here.
  try {
    (void)program.platform.paths.resolveForWrite(path);
  } catch (const RuntimeError& e) {
    if (e.number() == errnum::pathNotFound)
      std::cerr << name << ": data directory " << toUtf8(program.dataDirectory)
                << " not found (--drive maps a DOS drive to a directory)\n";
  }
}

}  // namespace

int runDriveProgram(int argc, const char* const* argv, const ProgramInfo& info, const ProgramProfile& profile) {
  ProgramInfo described = info;
  described.moreHelp = [&profile] { return entryNamesHelp(profile.drive.entryFields, profile.drive.runModes.fields); };
  DriveOptionReader reader;
  // A reference, not a copy: it is bound before the parse, so the lambda sees the values read
  // later.
  const DriveOptions& drive = reader.options;
  return runProgram(argc, argv, described, reader, [&](Platform& platform, const Options& options) {
    if (drive.batch) throw ProgramEnd{runBatch(platform, options, drive, info, profile)};

    DriveProgram program(platform, profile);
    warnMissingDataDirectory(program, info.name);
    if (drive.example) loadExampleSet(program.core.parameters, program.core.inputs, program.core.staticTorqueLine, profile.drive);
    // Declared outside the if because program.runSink points into it for the rest of the session.
    std::optional<ResultsSink> results;
    if (!drive.results.empty()) {
      try {
        results.emplace(drive.results, info.name, resultsLayout(program.core), options.arguments);
      } catch (const record::ResultsError& e) {
        std::cerr << info.name << ": " << e.what() << "\n";
        throw ProgramEnd{exitStatus::failed};
      }
      program.runSink = &*results;
      program.core.steps.choice = sampleChoiceOf(drive.samples);
    }
    platform.backend.offerIdleWork([&profile] { (void)warmUpCalculation(profile); });
    TraceWriter trace = options.trace.empty() ? TraceWriter{} : TraceWriter(options.trace, program.core.model->stateSymbols());
    try {
      startDriveProgram(program, trace);
    } catch (const ProgramEnd& end) {
      // Plots come before the exit code is looked at. A failed sink replaces only the code for a
      // normal end; any other code goes out unchanged.
      if (results && !drive.noPlots) results->writePlots();
      // Results that could not be kept fail the session, as a failing trace does.
      if (results && results->failed() && end.exitCode == exitStatus::ended) throw ProgramEnd{exitStatus::failed};
      throw;
    }
  });
}

}  // namespace edrive
