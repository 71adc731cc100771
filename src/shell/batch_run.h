#pragma once

// --batch: the loaded parameter set (the data directory's file, or the example set
// with --example), or every combination of the --set values, calculated without
// screens over the machine's cores. The runs go to --results in sweep order, one
// summary line each to stdout, a refusal's message to stderr.

#include "backends/options.h"
#include "shell/drive_options.h"
#include "platform/platform.h"
#include "interactive/program_profile.h"

namespace edrive {

// The exit code: 0 when every run completed, 3 when a parameter set was refused,
// 2 when the batch could not start (an unknown --set, no parameter file, a results
// directory that cannot be used).
int runBatch(Platform& platform, const Options& common, const DriveOptions& options, const ProgramInfo& info,
             const ProgramProfile& profile);

}  // namespace edrive
