/*
 * Joins the directories of a sweep's shards into one directory with the results of the whole
 * sweep. mergeShards first reads every shard's runs through readShard and checks that they are of
 * one sweep and that their run numbers cover 1 to the sweep's count without gap or overlap; up to
 * there the output is only looked at, not written. It then copies the sample rows into a temporary
 * file and puts samples.csv, entries.csv and runs.csv in place, in that order.
 */
#include "record/shard_merge.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include "record/csv_text.h"
#include "record/directory_mending.h"
#include "record/file_access.h"
#include "record/results_error.h"
#include "record/runs_table.h"
#include "record/samples_table.h"
#include "record/shard_file.h"

namespace edrive::record {

namespace fs = std::filesystem;

namespace {

// One shard directory as read under its lock, with the numbers of its whole runs. The
// lock is not kept: what a later append or mending changes lies past those runs, so
// their sample rows can be read afterwards (and a thousand shards hold no thousand
// descriptors).
struct ShardInput {
  fs::path dir;
  ShardDescription shard;
  std::string runsText;
  std::string entriesText;
  std::vector<std::string> header;
  std::vector<int> numbers;
};

std::string fileText(const fs::path& path, bool& exists) {
  FileHandle file = openIfExists(path);
  exists = file.isOpen();
  return exists ? readAll(file.get(), path) : std::string();
}

ShardInput readShard(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw ResultsError(dir.string() + ": not a directory");
  ShardInput in;
  in.dir = dir;
  const DirectoryLock lock(dir, false);
  auto shard = readShardFile(dir);
  if (!shard) throw ResultsError(dir.string() + ": no " + std::string(shardFileName) + ", not the directory of a --shard batch");
  in.shard = *shard;
  bool exists = false;
  in.runsText = fileText(dir / runsFileName, exists);
  in.entriesText = fileText(dir / entriesFileName, exists);
  const RunsTable table = parseRunsTable(in.runsText, (dir / runsFileName).string());
  in.header = table.header;
  for (const RunRecord& r : table.runs) {
    if (r.run < in.shard.first || r.run > in.shard.last)
      throw ResultsError(dir.string() + ": holds run " + std::to_string(r.run) + ", which is not of its shard " +
                         std::to_string(in.shard.index) + "/" + std::to_string(in.shard.count));
    in.numbers.push_back(r.run);
  }
  // Drops what follows the last whole row, so that mergeShards, parsing this text again, gets the
  // rows whose numbers were collected above.
  in.runsText.resize(table.committedSize);
  return in;
}

// "51 to 73 (shard 2/4), 90 (shard 3/4)"
std::string missingText(const std::vector<std::pair<long long, long long>>& missing, const ShardDescription& shard) {
  std::string text;
  const std::size_t shown = std::min<std::size_t>(missing.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) {
    const auto [from, to] = missing[i];
    if (i) text += ", ";
    text += std::to_string(from);
    if (to != from) text += " to " + std::to_string(to);
    // The shard names follow the division of the description passed in: with 10 runs in 4 shards,
    // a gap from 4 to 6 reads "4 to 6 (shard 2 to 3/4)".
    const int k1 = shardOfRun(shard.runs, shard.count, from), k2 = shardOfRun(shard.runs, shard.count, to);
    text += " (shard " + std::to_string(k1) + (k2 != k1 ? " to " + std::to_string(k2) : "") + "/" +
            std::to_string(shard.count) + ")";
  }
  if (shown < missing.size()) text += " and " + std::to_string(missing.size() - shown) + " more ranges";
  return text;
}

// The sample rows of the runs up to `last`, as they stand in the file (rows in run
// order; a tail past the last whole run is an append that never finished).
std::string_view committedSampleRows(std::string_view text, int last, std::string& header) {
  std::size_t pos = text.find('\n');
  if (pos == std::string_view::npos) {
    header.clear();
    return {};
  }
  // The header keeps its line end, since mergeShards writes it out as it stands.
  header.assign(text.substr(0, pos + 1));
  const std::size_t begin = pos + 1;
  std::size_t end = begin;
  while (end < text.size()) {
    const std::size_t lineEnd = text.find('\n', end);
    // A row without its line end is left out; if it were kept, the next shard's rows would be
    // joined onto it.
    if (lineEnd == std::string_view::npos) break;
    const std::size_t comma = text.find(',', end);
    auto number = parseIntegerCell(text.substr(end, comma == std::string_view::npos ? 0 : comma - end));
    // Relies on rising run numbers: the first row past `last` ends the copy.
    if (!number || *number > last) break;
    end = lineEnd + 1;
  }
  return text.substr(begin, end - begin);
}

void checkOutput(const fs::path& out) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a directory is refused too, even when that
  // directory is empty.
  const fs::file_status status = fs::symlink_status(out, ec);
  if (!fs::exists(status)) return;
  if (!fs::is_directory(status)) throw ResultsError(out.string() + ": exists and is not a directory");
  // is_empty returns false on an error, so a directory that cannot be listed is refused as well.
  if (!fs::is_empty(out, ec))
    throw ResultsError(out.string() + ": not empty; the merge writes a directory of its own");
}

}  // namespace

MergedSweep mergeShards(const fs::path& out, const std::vector<fs::path>& dirs) {
  if (dirs.empty()) throw ResultsError("no shard directories to merge");
  checkOutput(out);
  std::vector<ShardInput> shards;
  for (const fs::path& dir : dirs) {
    shards.push_back(readShard(dir));
    // Taken anew after each push_back, which may move the elements.
    const ShardInput& a = shards.front();
    const ShardInput& b = shards.back();
    const std::string difference = sweepDifference(a.shard, b.shard);
    if (!difference.empty())
      throw ResultsError(b.dir.string() + ": a shard of another sweep than " + a.dir.string() + ": " + difference +
                         " differ");
    // Compares the directories themselves, so two spellings of one path are caught. The overlap
    // check below would not notice a repeated shard that has no runs.
    for (std::size_t i = 0; i + 1 < shards.size(); ++i) {
      std::error_code ec;
      if (fs::equivalent(shards[i].dir, b.dir, ec)) throw ResultsError(b.dir.string() + ": given twice");
    }
    if (!b.numbers.empty() && !a.numbers.empty() && b.header != a.header)
      throw ResultsError(b.dir.string() + ": runs.csv has other columns than " + a.dir.string());
  }

  // Every run once: the shards' runs in order, each after the one before.
  const ShardDescription& sweep = shards.front().shard;
  std::vector<std::pair<long long, long long>> missing;
  long long expected = 1;
  std::vector<const ShardInput*> byRun;
  for (const ShardInput& s : shards) byRun.push_back(&s);
  // A shard without runs is placed by the start of its block, so it can come first and supply the
  // command line. The pointers stay valid because `shards` does not grow any more.
  std::stable_sort(byRun.begin(), byRun.end(), [](const ShardInput* a, const ShardInput* b) {
    const long long fa = a->numbers.empty() ? a->shard.first : a->numbers.front();
    const long long fb = b->numbers.empty() ? b->shard.first : b->numbers.front();
    return fa < fb;
  });
  const ShardInput* previous = nullptr;
  for (const ShardInput* s : byRun) {
    for (int n : s->numbers) {
      // `expected` is 1 until a run is taken, and readShard lets no number below 1 through, so
      // `previous` is set whenever this throws.
      if (n < expected)
        throw ResultsError("run " + std::to_string(n) + " is in both " + previous->dir.string() + " and " +
                           s->dir.string());
      // With 4 expected and 7 found, runs 4 to 6 are missing.
      if (n > expected) missing.emplace_back(expected, n - 1);
      expected = n + 1;
      previous = s;
    }
  }
  // The loop sees a gap only before a run it meets; the one after the last run is added here.
  if (expected <= sweep.runs) missing.emplace_back(expected, sweep.runs);
  if (!missing.empty())
    throw ResultsError("runs missing of the " + std::to_string(sweep.runs) + ": " + missingText(missing, sweep) +
                       "; run those shards again into their directories");

  // The runs.csv rows, in the order of the numbers.
  const ShardInput& firstShard = **std::find_if(byRun.begin(), byRun.end(), [](const ShardInput* s) {
    return !s->numbers.empty();
  });
  const RunsTable firstTable = parseRunsTable(firstShard.runsText, (firstShard.dir / runsFileName).string());
  std::string runs;
  for (const std::string& cell : firstTable.header) {
    if (!runs.empty()) runs += ',';
    appendField(runs, cell);
  }
  endRecord(runs);
  for (const ShardInput* s : byRun) {
    if (s->numbers.empty()) continue;
    if (s->entriesText != firstShard.entriesText)
      throw ResultsError(s->dir.string() + ": entries.csv differs from that of " + firstShard.dir.string());
    const RunsTable table = parseRunsTable(s->runsText, (s->dir / runsFileName).string());
    for (const RunRecord& r : table.runs) appendRunRow(runs, r, r.run);
  }

  // samples.csv goes straight from the shards' files into a temporary one, a shard at
  // a time; the other files are written when it is whole.
  std::error_code ec;
  // A directory that is already there is no error, so `ec` is tested and not the return value.
  fs::create_directories(out, ec);
  if (ec) throw ResultsError(out.string() + ": " + ec.message());
  MergedSweep merged;
  merged.runs = sweep.runs;
  if (!byRun.front()->shard.arguments.empty())
    merged.arguments = withResultsDirectory(byRun.front()->shard.arguments, out.string());
  std::optional<TemporaryFile> samples;
  std::string samplesHeader;
  try {
    for (const ShardInput* s : byRun) {
      if (s->numbers.empty()) continue;
      bool exists = false;
      const std::string text = fileText(s->dir / samplesFileName, exists);
      if (!exists) continue;
      std::string header;
      // The loop over `byRun` has shown that the numbers rise, so the last is the largest. `rows`
      // points into `text` and has to be written before this iteration ends.
      const std::string_view rows = committedSampleRows(text, s->numbers.back(), header);
      if (!samples) {
        samples = createTemporaryBeside(out / samplesFileName);
        samplesHeader = header;
        appendDurably(samples->fd.get(), header, samples->path);
      } else if (!header.empty() && header != samplesHeader) {
        throw ResultsError(s->dir.string() + ": samples.csv has other columns than " + firstShard.dir.string());
      }
      appendDurably(samples->fd.get(), rows, samples->path);
    }
    if (samples) renameOver(samples->path, out / samplesFileName);
  } catch (...) {
    // The form with an error code does not throw, so a failed removal cannot replace the error
    // being passed on.
    if (samples) fs::remove(samples->path, ec);
    throw;
  }
  merged.samples = samples.has_value();
  // runs.csv comes last, so the table of the runs appears only once their samples and entries are
  // in place.
  replaceFile(out / entriesFileName, firstShard.entriesText);
  replaceFile(out / runsFileName, runs);
  syncDirectory(out);
  return merged;
}

}  // namespace edrive::record
