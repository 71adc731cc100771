#include "shell/drive_main.h"

#include "shell/main_loop.h"
#include "platform/program_runner.h"

namespace edrive {

int runDriveProgram(int argc, const char* const* argv, const ProgramInfo& info,
                    const ProgramProfile& profile, const HookMaker& makeHooks) {
  return runProgram(argc, argv, info, [&](Platform& platform, const Options& options) {
    DriveProgram program(platform, profile, makeHooks ? makeHooks(options) : ProgramHooks{});
    startDriveProgram(program);
  });
}

}  // namespace edrive
