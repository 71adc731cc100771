#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/side_output.h"

namespace edrive {

// What differs between the programs on the command line.
struct ProgramInfo {
  std::string name;            // "tulem-98"
  std::string title;           // one line for --help
  std::string defaultPrinter;  // "TULEM-98.PRN"
  bool drive = true;           // a drive program: prints, reads files, has a clock and a data directory
  std::string moreHelp;        // appended to --help: the entry names of --set
};

// One --set: an entry by field name or number, and the values it takes in turn.
// A setting that is a choice takes words ("mode=start,braking"): then `words` holds
// the items as typed and `values` is empty.
struct SetOption {
  std::string name;
  std::vector<double> values;
  std::vector<std::string> words;
};

// --shard K/N: the K-th (from 1) of N contiguous blocks of a batch's runs.
struct ShardOption {
  int index = 1;
  int count = 1;
};

struct Options {
  bool headless = false;
  std::optional<std::string> keys;
  std::string screenshot;
  std::string textDump;
  std::string shots = ".";
  std::string printer;
  SideOutput trace;
  std::vector<std::pair<char, std::string>> drives;
  std::optional<std::tm> clock;
  int scale = 0;  // 0: the largest that fits
  bool fullscreen = false;
  std::string results;          // --results DIR; empty: none
  bool noPlots = false;         // --no-plots: the results without their plots and report
  bool batch = false;
  bool example = false;
  std::vector<SetOption> sets;
  std::optional<ShardOption> shard;
  // --samples: graph, every, an interval in seconds, or none (figures only: runs.csv
  // and entries.csv, no samples.csv and no plots)
  std::string samples = "graph";
  bool countRuns = false;         // --count: print the batch's number of runs and exit
  std::string params;             // --params FILE.toml: the parameter set to start from
  std::string writeParams;        // --write-params FILE.toml: where the set is written
  bool help = false;
  bool version = false;
  std::string commandTail;  // UTF-8, as typed: the non-option arguments joined by blanks
  std::vector<std::string> arguments;  // the whole command line, the program's name first
};

struct ParsedOptions {
  Options options;
  std::string error;                  // one line when the command line is bad
  std::vector<std::string> warnings;  // lines for stderr; the program still runs
};

ParsedOptions parseOptions(int argc, const char* const* argv, const ProgramInfo& info);
std::string helpText(const ProgramInfo& info);
// The values of one --set: "NAME=V", "NAME=V1,V2,…" or "NAME=FROM:TO:STEP" (TO taken
// when a step lands on it); an error line when the text is none of these.
SetOption parseSetOption(std::string_view text, std::string& error);
// "K/N" with 1 <= K <= N; an error line otherwise.
ShardOption parseShardOption(std::string_view text, std::string& error);
// An output file that cannot be written: the message line, or empty when it can.
std::string checkWritable(const std::string& path, const char* what);

}  // namespace edrive
