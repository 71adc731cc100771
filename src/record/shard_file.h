#pragma once

// shard.csv: which block of which sweep a results directory holds, written by a
// batch run with --shard before its first run. The runs keep their numbers in the
// whole sweep, so that the shards' directories merge into the directory one process
// would have written (shard_merge.h).
//
// The file is a table of `key,value` rows: program, version, samples (as --samples gave it),
// grid (the base set and the swept values as text), runs (of the whole sweep), shard
// (K/N), first and last (the block's run numbers; last < first for an empty block),
// then one `argument` row for each word of the sweep's command line (the shard's own
// without its --shard), so that the merged directory's report says what one process
// calculating the whole sweep would say.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edrive::record {

inline constexpr const char* shardFileName = "shard.csv";

struct ShardDescription {
  std::string program;
  std::string version;
  std::string samples;
  std::string grid;
  long long runs = 0;
  int index = 1;
  int count = 1;
  long long first = 1;
  long long last = 0;
  std::vector<std::string> arguments;

  bool operator==(const ShardDescription&) const = default;
};

// The block [begin, end) of the run indices 0..runs-1 that shard `index` (from 1) of
// `count` calculates: contiguous, the sizes differing by one at most.
struct RunBlock {
  long long begin = 0;
  long long end = 0;
};
RunBlock shardBlock(long long runs, int index, int count);
// The shard (from 1) of `count` whose block holds run number `number` (from 1).
int shardOfRun(long long runs, int count, long long number);

// Whether two descriptions are parts of the same sweep: everything but the block and
// the command line (each shard names a directory of its own).
bool sameSweep(const ShardDescription& a, const ShardDescription& b);
// What differs between two sweeps, for a refusal ("the grid", "the program" …).
std::string sweepDifference(const ShardDescription& a, const ShardDescription& b);

// `arguments` with the directory of --results DIR (or --results=DIR) replaced by `dir`:
// the command line that writes the sweep's runs into `dir` in one process.
std::vector<std::string> withResultsDirectory(std::vector<std::string> arguments, const std::string& dir);

std::string shardFileText(const ShardDescription& shard);
// Raises ResultsError naming the file for a text that is not a shard description.
ShardDescription parseShardFile(std::string_view text, std::string_view fileName);

// The description in `dir`, or nothing when it has none. Raises ResultsError.
std::optional<ShardDescription> readShardFile(const std::filesystem::path& dir);
// Writes it whole (through a temporary file). Raises ResultsError.
void writeShardFile(const std::filesystem::path& dir, const ShardDescription& shard);

}  // namespace edrive::record
