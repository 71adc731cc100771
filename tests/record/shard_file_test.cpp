// The shards' blocks and their description file.

#include "record/shard_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/results_error.h"

namespace edrive::record {
namespace {

// Whatever the split, the blocks follow each other from run 1 to the last, differ in
// size by one at most, and shardOfRun finds the block that holds each run.
TEST(ShardBlocks, EveryRunIsInExactlyOneBlock) {
  for (long long runs : {1LL, 2LL, 7LL, 10LL, 200LL, 1009LL})
    for (int count : {1, 2, 3, 4, 7, 15, 64})
      if (count <= runs) {
        long long next = 0;
        long long smallest = runs, largest = 0;
        for (int k = 1; k <= count; ++k) {
          const RunBlock b = shardBlock(runs, k, count);
          EXPECT_EQ(b.begin, next) << runs << " in " << count << ", shard " << k;
          smallest = std::min(smallest, b.end - b.begin);
          largest = std::max(largest, b.end - b.begin);
          for (long long i = b.begin; i < b.end; ++i) ASSERT_EQ(shardOfRun(runs, count, i + 1), k) << runs << " run " << i + 1;
          next = b.end;
        }
        EXPECT_EQ(next, runs);
        EXPECT_LE(largest - smallest, 1) << runs << " in " << count;
      }
  // A million runs in a thousand shards: no overflow on the way.
  EXPECT_EQ(shardBlock(1000000, 1000, 1000).begin, 999000);
}

ShardDescription example() {
  ShardDescription d;
  d.program = "tulem-98";
  d.version = "0.1.0";
  d.samples = "graph";
  d.grid = "entries 1=64.4 2=125; startResistance1=0.7,0.92,1.2";
  d.runs = 10;
  d.index = 2;
  d.count = 3;
  d.first = 4;
  d.last = 6;
  // Words that CSV must quote, and an empty one, come back as they were.
  d.arguments = {"tulem-98", "--batch", "--set", "startResistance1=0.7,0.92,1.2", "--title", "\"Пуск\", 2", "",
                 "--results", "out"};
  return d;
}

TEST(ShardFile, ReadsBackWhatItWrites) { EXPECT_EQ(parseShardFile(shardFileText(example()), "shard.csv"), example()); }

TEST(ShardFile, RefusesTextsThatAreNoShardDescription) {
  const std::string good = shardFileText(example());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "not a shard description"},
      {"run,program\r\n", "not a shard description"},
      {replaced("first,4", "first,5"), "runs 5 to 6 are not shard 2/3 of 10"},
      {replaced("shard,2/3", "shard,4/3"), "not a shard K/N: 4/3"},
      {replaced("runs,10", "runs,-10"), "not a number of runs"},
      {replaced("samples,graph\r\n", ""), "no samples"},
      {good + "grid,again\r\n", "grid is given twice"},
      {good + "colour,red\r\n", "an unknown key colour"},
  };
  for (const auto& [text, message] : cases) {
    try {
      (void)parseShardFile(text, "shard.csv");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(ShardFile, SweepsDifferInAllButTheBlock) {
  ShardDescription other = example();
  other.index = 3;
  other.first = 7;
  other.last = 10;
  other.arguments.back() = "out-3";
  EXPECT_TRUE(sameSweep(example(), other));
  other.grid += ",1.5";
  EXPECT_EQ(sweepDifference(example(), other), "the parameter set or the swept values");
  other = example();
  other.version = "0.2.0";
  EXPECT_FALSE(sameSweep(example(), other));
}

// The merged directory's command line: the sweep's, writing into the merge's output.
TEST(ShardFile, TheSweepsCommandLineNamesTheMergedDirectory) {
  using Words = std::vector<std::string>;
  const std::vector<std::pair<Words, Words>> cases = {
      {{"tulem-98", "--batch", "--results", "s1", "--example"}, {"tulem-98", "--batch", "--results", "all", "--example"}},
      {{"tulem-98", "--results=s1"}, {"tulem-98", "--results=all"}},
      {{"tulem-98", "--batch"}, {"tulem-98", "--batch"}},
      {{"tulem-98", "--results"}, {"tulem-98", "--results"}},
      // After "--" a word is the data directory, not an option.
      {{"tulem-98", "--", "--results", "x"}, {"tulem-98", "--", "--results", "x"}},
  };
  for (const auto& [words, expected] : cases) EXPECT_EQ(withResultsDirectory(words, "all"), expected) << words.back();
}

}  // namespace
}  // namespace edrive::record
