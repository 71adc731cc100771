/*
 * Reads the drive programs' options one at a time and then judges them together. The parser offers
 * each option to read(), which stores its value or leaves an error line, and returns false for a
 * name that is not handled here. Rules that involve several options wait for conflicts(), since
 * options may come in any order and read() sees only one. Errors are plain text throughout, and an
 * empty string means there is nothing to object to.
 */
#include "shell/drive_options.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace edrive {

namespace {

// The number must take up the whole text: "16" passes, while "16x", "+3", an empty text and a
// value too large for int fail. A failure may still have changed out, as "16x" leaves 16 there.
bool readInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// --samples: graph, every, none, or a positive interval of model time in seconds.
bool validSamples(const std::string& value) {
  // The words are tried first, anything else must be a number: "0.001" passes, "0" and "-1" do
  // not. The comparison with 0 also turns away NaN, and isfinite infinity.
  if (value == "graph" || value == "every" || value == "none") return true;
  double v = 0;
  return readOptionNumber(value, v) && v > 0.0 && std::isfinite(v);
}

}  // namespace

// Splits at the first slash: "3/16" gives index 3, count 16, and "1/2/3" is refused because "2/3"
// is not a whole number. The shard is returned even when refused, so the caller must look at
// error, which stays untouched on success.
ShardOption parseShardOption(std::string_view text, std::string& error) {
  ShardOption shard;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || !readInt(text.substr(0, slash), shard.index) ||
      !readInt(text.substr(slash + 1), shard.count)) {
    error = "--shard wants K/N (the K-th of N parts, e.g. 3/16), not " + std::string(text);
  } else if (shard.count < 1) {
    // N is checked before K, so that the range in the next message makes sense: "17/16" is told 1
    // to 16, and "1/0" never gets a range of 1 to 0.
    error = "--shard " + std::string(text) + ": N must be at least 1";
  } else if (shard.index < 1 || shard.index > shard.count) {
    error = "--shard " + std::string(text) + ": K must be from 1 to " + std::to_string(shard.count);
  }
  return shard;
}

// True means the name was recognised, not that its value was good; a bad value shows only in
// option.error().
bool DriveOptionReader::read(OptionArgument& option) {
  DriveOptions& o = options;
  const std::string& name = option.name();
  std::string& error = option.error();
  std::string value;
  if (name == "--batch") option.flag(o.batch);
  else if (name == "--example") option.flag(o.example);
  else if (name == "--no-plots") option.flag(o.noPlots);
  else if (name == "--results") {
    if (option.value(value)) {
      o.results = value;
      // With the error code the file system queries do not throw. A path that does not exist yet
      // is accepted.
      std::error_code ec;
      if (value.empty()) error = "--results needs a directory";
      else if (std::filesystem::exists(value, ec) && !std::filesystem::is_directory(value, ec))
        error = "--results " + value + ": exists and is not a directory";
    }
  } else if (name == "--set") {
    if (option.value(value)) o.sets.push_back(parseSetOption(value, error));
  } else if (name == "--samples") {
    if (option.value(value) && !validSamples(value))
      error = "--samples wants graph, every, none or an interval in seconds above 0, not " + value;
    o.samples = value;
  } else if (name == "--params") {
    if (option.value(value)) o.params = value;
    // An error already set is kept rather than overwritten by this one.
    if (error.empty() && o.params.empty()) error = "--params needs a file";
  } else if (name == "--write-params") {
    if (option.value(value)) o.writeParams = value;
    if (error.empty() && o.writeParams.empty()) error = "--write-params needs a file";
  } else if (name == "--shard") {
    if (option.value(value)) o.shard = parseShardOption(value, error);
  } else if (name == "--count") option.flag(o.countRuns);
  else return false;
  return true;
}

// The first broken rule is the one reported, so the order decides the message: "--samples none"
// with neither --results nor --batch is told about --results.
std::string DriveOptionReader::conflicts(const Options& common) const {
  const DriveOptions& o = options;
  if (!o.sets.empty() && !o.batch) return "--set needs --batch";
  if (o.shard && !o.batch) return "--shard needs --batch";
  if (o.countRuns && !o.batch) return "--count needs --batch";
  if (!o.params.empty() && !o.batch) return "--params needs --batch";
  if (!o.writeParams.empty() && !o.batch) return "--write-params needs --batch";
  if (!o.params.empty() && o.example) return "--params and --example both give the set: choose one";
  // Compares with the default, so an explicit "--samples graph" passes without --results. With
  // --count the option is let through as well.
  if (o.samples != "graph" && o.results.empty() && !o.countRuns) return "--samples needs --results";
  if (o.samples == "none" && !o.batch) return "--samples none needs --batch";
  if (o.batch && (common.keys || !common.screenshot.empty() || !common.textDump.empty()))
    return "--batch shows no screen: --keys, --screenshot and --text-dump do not go with it";
  return {};
}

std::string DriveOptionReader::unwritable() const {
  return options.writeParams.empty() ? std::string() : checkWritable(options.writeParams, "parameter set");
}

// The entry names that --set takes are not in this text; runDriveProgram supplies them from the
// profile through moreHelp.
std::string DriveOptionReader::help() const {
  return "  --results DIR            add every finished run to DIR (samples.csv, runs.csv);\n"
         "                           plot.svg, plot.pdf and report.pdf at the end\n"
         "  --no-plots               with --results: no plots and report at the end\n"
         "  --batch                  calculate without screens, write --results, exit\n"
         "                           (0 all runs completed, 3 a parameter set refused)\n"
         "  --example                start from the built-in example set (as F4)\n"
         "  --set NAME=VALUE         with --batch: an entry or a setting by name (entries\n"
         "                           also by number); V1,V2,... or FROM:TO:STEP sweeps\n"
         "                           it; several --set: every combination, in parallel\n"
         "  --shard K/N              with --batch: only the K-th of N equal blocks of the\n"
         "                           runs, numbered as in the whole sweep (K from 1)\n"
         "  --params FILE.toml       with --batch: start from the parameter set in FILE\n"
         "  --write-params FILE.toml with --batch: write the set (before any sweep) to FILE\n"
         "  --samples graph|every|none|DT\n"
         "                           the samples of samples.csv: the graph's points (the\n"
         "                           default), every step, every DT seconds of model\n"
         "                           time, or none: figures only (runs.csv), no plots\n"
         "  --count                  with --batch: print the number of runs and exit\n";
}

}  // namespace edrive
