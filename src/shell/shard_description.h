#pragma once

// A --shard batch's part of its sweep, as shard.csv keeps it in the results
// directory, and where a shard goes on when its directory already holds some of
// its runs (a shard that was stopped and started again).

#include <optional>
#include <string>
#include <vector>

#include "shell/drive_options.h"
#include "program/drive_parameters.h"
#include "program/drive_profile.h"
#include "record/results_directory.h"
#include "record/shard_file.h"
#include "shell/sweep.h"

namespace edrive {

// The description of shard `shard` of `sweep` over the parameter set `base`, made by
// the command line `arguments`.
record::ShardDescription describeShard(const DriveProfile& drive, const DriveParameters& base, const Sweep& sweep,
                                       const std::string& samples, const ShardOption& shard,
                                       const std::vector<std::string>& arguments);

// Writes `shard` into a directory that holds no runs, or checks that the one there
// is the same; returns the index (from 0) of the first run still to calculate, past
// the runs the directory holds, and tells stderr when that is not the block's first.
// Raises record::ResultsError for a directory of another shard or of runs of none.
std::size_t resumeShard(record::ResultsDirectory& dir, const std::optional<record::ShardDescription>& held,
                        const record::ShardDescription& shard, const std::string& programName);

}  // namespace edrive
