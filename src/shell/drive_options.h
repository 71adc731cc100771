#pragma once

// The drive programs' own options: a batch without screens, the parameter set it
// starts from and its sweep (--set, --shard, --count), and the results directory
// with its samples and plots. The command line's parser (backends/options.h) hands
// them here by name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/options.h"
#include "program/set_option.h"

namespace edrive {

// --shard K/N: the K-th (from 1) of N contiguous blocks of a batch's runs.
struct ShardOption {
  int index = 1;
  int count = 1;
};

struct DriveOptions {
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
};

// Reads the drive programs' options for the parser, into `options`.
class DriveOptionReader final : public OptionExtension {
 public:
  bool read(OptionArgument& option) override;
  std::string conflicts(const Options& common) const override;
  std::string unwritable() const override;
  bool noScreens() const override { return options.batch; }
  std::string help() const override;

  DriveOptions options;
};

// "K/N" with 1 <= K <= N; an error line otherwise.
ShardOption parseShardOption(std::string_view text, std::string& error);

}  // namespace edrive
