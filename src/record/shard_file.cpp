/*
 * Divides a sweep's runs into contiguous blocks and keeps the description of one block as
 * key,value text. shardBlock is the single source of the division: shardOfRun searches its block
 * ends, and parseShardFile recomputes the block to check the first and last run the file states.
 * Two descriptions are compared by sweepDifference, which sameSweep relies on, so both agree on
 * what counts as one sweep.
 */
#include "record/shard_file.h"

#include <array>
#include <vector>

#include "record/csv_text.h"
#include "record/file_access.h"
#include "record/results_error.h"

namespace edrive::record {

namespace {

// The empty last entry is no key but the stop of the search in parseShardFile, so a new key goes
// before it and needs its own branch there.
constexpr std::array<std::string_view, 9> keys = {"program", "version", "samples", "grid", "runs",
                                                  "shard",   "first",   "last",    ""};
constexpr std::string_view argumentKey = "argument";

void addRow(std::string& out, std::string_view key, std::string_view value) {
  appendField(out, key);
  out += ',';
  appendField(out, value);
  endRecord(out);
}

[[noreturn]] void fail(std::string_view fileName, std::string_view what) {
  throw ResultsError(std::string(fileName) + ": " + std::string(what));
}

long long wholeNumber(const std::string& cell, std::string_view fileName, std::string_view key) {
  auto v = parseIntegerCell(cell);
  // The cap keeps the products in shardBlock within long long: 1000000000 times 1000000000 is
  // 10^18.
  if (!v || *v < 0 || *v > 1000000000) fail(fileName, "not a number of " + std::string(key) + ": " + cell);
  return *v;
}

}  // namespace

RunBlock shardBlock(long long runs, int index, int count) {
  // Each block begins where the one before ends, because both bounds come from the same
  // rounded-down quotient. With 10 runs and 4 shards the bounds are 0, 2, 5, 7 and 10, so the
  // sizes are 2, 3, 2 and 3.
  return {runs * (index - 1) / count, runs * index / count};
}

int shardOfRun(long long runs, int count, long long number) {
  // Block ends never fall as the index grows, so halving finds the first shard whose end reaches
  // the number, which also passes over empty blocks. With 10 runs, 4 shards and run 6, shard 2
  // ends at 5 and shard 3 at 7, so the answer is 3.
  int low = 1, high = count;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (shardBlock(runs, mid, count).end >= number)
      high = mid;
    else
      low = mid + 1;
  }
  return low;
}

bool sameSweep(const ShardDescription& a, const ShardDescription& b) { return sweepDifference(a, b).empty(); }

std::string sweepDifference(const ShardDescription& a, const ShardDescription& b) {
  if (a.program != b.program) return "the program (" + a.program + ", " + b.program + ")";
  if (a.version != b.version) return "the program's version (" + a.version + ", " + b.version + ")";
  if (a.runs != b.runs)
    return "the number of runs (" + std::to_string(a.runs) + ", " + std::to_string(b.runs) + ")";
  if (a.grid != b.grid) return "the parameter set or the swept values";
  if (a.samples != b.samples) return "--samples (" + a.samples + ", " + b.samples + ")";
  // Index, count and arguments are left out, so shards of different divisions, such as 1/2 and
  // 3/4, still belong to one sweep.
  return {};
}

std::vector<std::string> withResultsDirectory(std::vector<std::string> arguments, const std::string& dir) {
  // Word 0 is left as it is, and so are the words after "--".
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--") break;
    if (arguments[i] == "--results" && i + 1 < arguments.size()) {
      // Stepping onto the directory also keeps it from being read as an option in the next round.
      arguments[++i] = dir;
    } else if (arguments[i].rfind("--results=", 0) == 0) {
      arguments[i] = "--results=" + dir;
    }
  }
  return arguments;
}

std::string shardFileText(const ShardDescription& shard) {
  std::string out;
  addRow(out, "key", "value");
  addRow(out, "program", shard.program);
  addRow(out, "version", shard.version);
  addRow(out, "samples", shard.samples);
  addRow(out, "grid", shard.grid);
  addRow(out, "runs", std::to_string(shard.runs));
  addRow(out, "shard", std::to_string(shard.index) + "/" + std::to_string(shard.count));
  addRow(out, "first", std::to_string(shard.first));
  addRow(out, "last", std::to_string(shard.last));
  for (const std::string& argument : shard.arguments) addRow(out, argumentKey, argument);
  return out;
}

ShardDescription parseShardFile(std::string_view text, std::string_view fileName) {
  std::size_t pos = 0;
  CsvRecord head = readRecord(text, pos);
  if (head.end != RecordEnd::lineEnd || head.fields != std::vector<std::string>{"key", "value"})
    fail(fileName, "not a shard description");
  ShardDescription shard;
  std::array<bool, keys.size()> seen{};
  while (pos < text.size()) {
    CsvRecord rec = readRecord(text, pos);
    if (rec.end != RecordEnd::lineEnd || rec.fields.size() != 2) fail(fileName, "not a shard description");
    const std::string& key = rec.fields[0];
    const std::string& value = rec.fields[1];
    if (key == argumentKey) {
      shard.arguments.push_back(value);
      continue;
    }
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k] != key) ++k;
    if (k + 1 == keys.size()) fail(fileName, "an unknown key " + key);
    if (seen[k]) fail(fileName, key + " is given twice");
    seen[k] = true;
    if (key == "program") shard.program = value;
    else if (key == "version") shard.version = value;
    else if (key == "samples") shard.samples = value;
    else if (key == "grid") shard.grid = value;
    else if (key == "runs") shard.runs = wholeNumber(value, fileName, key);
    else if (key == "first") shard.first = wholeNumber(value, fileName, key);
    else if (key == "last") shard.last = wholeNumber(value, fileName, key);
    else {
      // Only the key "shard" is left for this branch.
      const std::size_t slash = value.find('/');
      auto k1 = parseIntegerCell(value.substr(0, slash == std::string::npos ? 0 : slash));
      auto n1 = parseIntegerCell(slash == std::string::npos ? std::string() : value.substr(slash + 1));
      if (!k1 || !n1 || *n1 < 1 || *k1 < 1 || *k1 > *n1 || *n1 > 1000000000) fail(fileName, "not a shard K/N: " + value);
      shard.index = static_cast<int>(*k1);
      shard.count = static_cast<int>(*n1);
    }
  }
  for (std::size_t k = 0; k + 1 < keys.size(); ++k)
    if (!seen[k]) fail(fileName, "no " + std::string(keys[k]));
  const RunBlock block = shardBlock(shard.runs, shard.index, shard.count);
  // The file counts runs from 1, the block from 0 with an open end: shard 2/4 of 10 runs is [2,
  // 5), hence first 3 and last 5. An empty block [0, 0) gives first 1 and last 0.
  if (shard.first != block.begin + 1 || shard.last != block.end)
    fail(fileName, "runs " + std::to_string(shard.first) + " to " + std::to_string(shard.last) + " are not shard " +
                       std::to_string(shard.index) + "/" + std::to_string(shard.count) + " of " +
                       std::to_string(shard.runs));
  return shard;
}

std::optional<ShardDescription> readShardFile(const std::filesystem::path& dir) {
  const std::filesystem::path path = dir / shardFileName;
  FileHandle file = openIfExists(path);
  if (!file.isOpen()) return std::nullopt;
  return parseShardFile(readAll(file.get(), path), path.string());
}

void writeShardFile(const std::filesystem::path& dir, const ShardDescription& shard) {
  replaceFile(dir / shardFileName, shardFileText(shard));
  syncDirectory(dir);
}

}  // namespace edrive::record
