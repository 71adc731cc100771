#pragma once

#include "backends/program_runner.h"
#include "interactive/program_profile.h"

namespace edrive {

// Reads the command line, builds the platform and the program state (with the
// --trace file) and starts the program: the process's exit code.
int runDriveProgram(int argc, const char* const* argv, const ProgramInfo& info, const ProgramProfile& profile);

}  // namespace edrive
