#pragma once

#include <functional>

#include "params/program_profile.h"
#include "shell/drive_program.h"
#include "platform/options.h"

namespace edrive {

// What a drive program's main needs: its command-line identity, its profile and
// the parts that plug into the shell (which may depend on the options, --trace).
using HookMaker = std::function<ProgramHooks(const Options&)>;

// Reads the command line, builds the platform and the program state and starts
// the program: the process's exit code.
int runDriveProgram(int argc, const char* const* argv, const ProgramInfo& info,
                    const ProgramProfile& profile, const HookMaker& makeHooks = {});

}  // namespace edrive
