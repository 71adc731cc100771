/*
 * Describes one shard of a sweep so that it can be compared later, and finds where a restarted
 * shard goes on. The description joins the whole sweep's settings, as one text, with the shard's
 * own block of runs. Resuming compares the held description with the new one before it goes by the
 * directory's run numbers, and raises an error when they do not match.
 */
#include "shell/shard_description.h"

#include <iostream>

#include "record/results_error.h"
#include "text/float_chars.h"

namespace edrive {

namespace {

std::string exact(double v) {
  // The shortest form that reads back as the same double takes at most 24 characters, so it fits.
  char buf[32];
  auto [end, ec] = toCharsShortest(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

std::string lowerCase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The set every run starts from and the values each axis takes, exactly: two
// shards of one sweep have the same text, shards of different sweeps never.
std::string gridText(const DriveProfile& profile, const DriveParameters& base, const Sweep& sweep) {
  std::string text = "entries";
  for (const EntryField& f : profile.entryFields)
    text += " " + std::to_string(f.entry) + "=" + exact(base.entry[static_cast<std::size_t>(f.entry)]);
  text += "; mode " + std::to_string(base.operatingMode) + " " + std::to_string(base.brakingKind) + " " +
          std::to_string(static_cast<int>(base.switchingControl)) + " " + exact(base.excitationCurrent);
  // Axes and values keep their order, since the text is compared as a whole: 1, 2, 3 is written as
  // =1,2,3 and differs from =3,2,1.
  for (const SweepAxis& axis : sweep.axes) {
    text += "; " + std::string(axis.name()) + "=";
    for (std::size_t k = 0; k < axis.values.size(); ++k) text += (k ? "," : "") + exact(axis.values[k]);
  }
  return text;
}

// The shard's command line without its --shard K/N (or --shard=K/N): the sweep's.
std::vector<std::string> sweepArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> sweep;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // The program's name at index 0 is kept whatever it is, and after a lone -- the rest are no
    // options, so a later --shard stays.
    if (i > 0 && !optionsEnded) {
      if (a == "--") optionsEnded = true;
      if (a == "--shard") {
        // Steps over the K/N as well: "prog --shard 2/4 x" becomes "prog x".
        ++i;
        continue;
      }
      if (a.rfind("--shard=", 0) == 0) continue;
    }
    sweep.push_back(a);
  }
  return sweep;
}

}  // namespace

record::ShardDescription describeShard(const DriveProfile& drive, const DriveParameters& base, const Sweep& sweep,
                                       const std::string& samples, const ShardOption& shard,
                                       const std::vector<std::string>& arguments) {
  record::ShardDescription d;
  d.program = lowerCase(std::string(drive.name));
  d.version = EDRIVE_VERSION;
  d.samples = samples;
  d.grid = gridText(drive, base, sweep);
  d.runs = static_cast<long long>(sweep.runCount());
  d.index = shard.index;
  d.count = shard.count;
  const record::RunBlock block = record::shardBlock(d.runs, shard.index, shard.count);
  // The block counts from 0 and excludes its end, while run numbers count from 1 and include the
  // last: begin 10 and end 20 give runs 11 to 20.
  d.first = block.begin + 1;
  d.last = block.end;
  d.arguments = sweepArguments(arguments);
  return d;
}

std::size_t resumeShard(record::ResultsDirectory& dir, const std::optional<record::ShardDescription>& held,
                        const record::ShardDescription& shard, const std::string& programName) {
  const int last = dir.nextRunNumber() - 1;
  const std::string where = dir.path().string();
  if (!held) {
    if (last > 0)
      throw record::ResultsError(where + ": holds runs of no shard; a shard wants a directory of its own");
    // Written before any run of the shard is added, so that a shard stopped early is recognised
    // when it starts again.
    record::writeShardFile(dir.path(), shard);
    return static_cast<std::size_t>(shard.first - 1);
  }
  const std::string difference = record::sweepDifference(*held, shard);
  if (!difference.empty())
    throw record::ResultsError(where + ": holds a shard of another sweep (" + difference +
                               " differ); give each sweep its own directories");
  if (held->index != shard.index || held->count != shard.count)
    throw record::ResultsError(where + ": holds shard " + std::to_string(held->index) + "/" +
                               std::to_string(held->count) + " of this sweep, not " + std::to_string(shard.index) +
                               "/" + std::to_string(shard.count));
  // Described but without a run of its own yet, so it starts at the block's beginning.
  if (last < shard.first) return static_cast<std::size_t>(shard.first - 1);
  if (last >= shard.last) {
    std::cerr << programName << ": " << where << ": holds every run of shard " << shard.index << "/" << shard.count
              << " already\n";
    return static_cast<std::size_t>(shard.last);
  }
  std::cerr << programName << ": " << where << ": holds runs " << shard.first << " to " << last
            << " of this shard; going on with run " << last + 1 << "\n";
  // Run number `last` has index last - 1, so `last` is the index of the next run: with runs 11 to
  // 14 held, 14 is returned, which is run 15.
  return static_cast<std::size_t>(last);
}

}  // namespace edrive
