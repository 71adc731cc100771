#pragma once

// Everything kasin-98 plugs into the shared shell: the universal-curve screen after
// the title, its menu lines 19 and 20, the calculation with the separately excited
// model (and --trace), the listing, and F6 with its own delay table.

#include "shell/drive_program.h"
#include "platform/options.h"

namespace edrive {

ProgramHooks separateProgramHooks(const Options& options);

}  // namespace edrive
