#pragma once

// Joins the results directories of a sweep's shards (shard_file.h) into one new
// directory, byte for byte the one that a single process calculating the whole
// sweep writes: samples.csv with the shards' rows in run order, runs.csv with every
// row written again against run 1 of the sweep, and entries.csv.
//
// Every directory must be a shard of the same sweep (program, version, parameter
// set, swept values, --samples), each run must be in exactly one of them, and none
// may be missing: a refusal names the directory, or the missing runs and their shards.

#include <filesystem>
#include <string>
#include <vector>

namespace edrive::record {

struct MergedSweep {
  long long runs = 0;
  bool samples = false;  // samples.csv was written (the shards kept samples)
  // The sweep's command line as one process writing `out` would have had it (empty
  // for shards that did not keep theirs): what the merged directory's report names.
  std::vector<std::string> arguments;
};

// `out` must not exist or be an empty directory. Raises ResultsError; after a
// refusal nothing is written.
MergedSweep mergeShards(const std::filesystem::path& out, const std::vector<std::filesystem::path>& shards);

}  // namespace edrive::record
