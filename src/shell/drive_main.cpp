#include "shell/drive_main.h"

#include "engine/trace_writer.h"
#include "program/drive_program.h"
#include "shell/main_loop.h"

namespace edrive {

int runDriveProgram(int argc, const char* const* argv, const ProgramInfo& info, const ProgramProfile& profile) {
  return runProgram(argc, argv, info, [&](Platform& platform, const Options& options) {
    DriveProgram program(platform, profile);
    TraceWriter trace = options.trace.empty() ? TraceWriter{} : TraceWriter(options.trace, program.model->stateSymbols());
    startDriveProgram(program, trace);
  });
}

}  // namespace edrive
