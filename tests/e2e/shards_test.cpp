// The shards of a sweep (--shard K/N) and their merge (drive-plot --merge): together
// the shards run every run of the sweep once under its number in the whole sweep, and
// their merged directory is the one a single process writes, byte for byte; a shard
// started again in its directory goes on after its last whole run; the merge refuses
// what is not one sweep and names the runs that are missing.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "record/results_directory.h"
#include "support/batch_process.h"
#include "support/programs_under_test.h"
#include "support/temp_dir.h"

namespace edrive {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

std::string q(const std::string& s) { return e2e::shellQuote(s); }
const std::string plot = q((fs::path(EDRIVE_TULEM_EXE).parent_path() / "drive-plot").string());

// Every file of a directory by name.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = readBytes(e.path());
  return files;
}

std::vector<std::string> namesOf(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

struct MergeCase {
  std::string exe;
  std::string sweep;  // the batch's options
  int shards;
  std::vector<int> order;  // the shards' directories in the order the merge is given them
  std::vector<std::string> files;
};

TEST(Shards, ShardsOfASweepMergeIntoTheDirectoryOfOneProcess) {
  const std::string r1x3 = " --set startResistance1=0.7,0.92,1.2 --set transientTime=10:20:5";
  const std::vector<MergeCase> cases = {
      {EDRIVE_TULEM_EXE, r1x3, 3, {3, 1, 2}, {"entries.csv", "plot.pdf", "plot.svg", "report.pdf", "runs.csv", "samples.csv"}},
      // 10 runs in 4 blocks of 2, 3, 2 and 3; figures only.
      {EDRIVE_KASIN_EXE, " --samples none --set staticTorque=100:190:10", 4, {4, 2, 3, 1}, {"entries.csv", "runs.csv"}},
      {EDRIVE_TULEM_EXE, " --samples none" + r1x3, 9, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {"entries.csv", "runs.csv"}},
      {EDRIVE_TULEM_EXE, " --samples none", 1, {1}, {"entries.csv", "runs.csv"}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.exe + c.sweep + " in " + std::to_string(c.shards));
    TempDir dir("shards-merge");
    const std::string batch = "SOURCE_DATE_EPOCH=946684800 " + q(c.exe) + " --batch --example --clock 1999-03-07T10:20:30" + c.sweep;
    // The report names the command line: the one process and the merge both write
    // "sweep", each in a working directory of its own.
    fs::create_directories(dir.path / "one");
    fs::create_directories(dir.path / "merged");
    ASSERT_EQ(e2e::runCommand("cd " + q(dir / "one") + " && " + batch + " --results sweep").exitCode, 0);
    std::string jobs;
    for (int k = 1; k <= c.shards; ++k)
      jobs += batch + " --shard " + std::to_string(k) + "/" + std::to_string(c.shards) + " --results " +
              q(dir / ("s" + std::to_string(k))) + " >" + q(dir / ("out" + std::to_string(k))) + " & ";
    ASSERT_EQ(e2e::runCommand(jobs + "wait").exitCode, 0);
    std::string shards;
    for (int k : c.order) shards += " " + q(dir / ("s" + std::to_string(k)));
    const e2e::RunResult merged =
        e2e::runCommand("cd " + q(dir / "merged") + " && SOURCE_DATE_EPOCH=946684800 " + plot + " --merge sweep" + shards);
    ASSERT_EQ(merged.exitCode, 0) << merged.out;
    const auto one = filesOf(dir.path / "one" / "sweep");
    EXPECT_EQ(namesOf(one), c.files);
    EXPECT_EQ(filesOf(dir.path / "merged" / "sweep"), one);
    // The last shard's summary lines carry the numbers of the whole sweep.
    const std::string last = readBytes(dir / ("out" + std::to_string(c.shards)));
    EXPECT_EQ(last.find("run 1:") == 0, c.shards == 1) << last;
  }
}

// A job script sizes its array from --count with the options of the shards,
// which carry --samples but no --results yet.
TEST(Shards, CountTakesTheShardsOptions) {
  const e2e::RunResult r = e2e::runCommand(q(EDRIVE_TULEM_EXE) +
                                           " --batch --example --samples none --set staticTorque=100:190:10 --count");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out, "10\n");
}

TEST(Shards, ShardsThatMakeNoSenseAreRefusedBeforeAnyRun) {
  struct Case {
    std::string options;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"--batch --shard 0/3", "--shard 0/3: K must be from 1 to 3"},
      {"--batch --shard 4/3", "--shard 4/3: K must be from 1 to 3"},
      {"--batch --shard 1/0", "--shard 1/0: N must be at least 1"},
      {"--batch --shard 3", "--shard wants K/N"},
      {"--batch --shard a/b", "--shard wants K/N"},
      {"--batch --shard 1/-2", "N must be at least 1"},
      {"--shard 1/2", "--shard needs --batch"},
      {"--batch --shard 2/4 --set startResistance1=0.7,0.9,1.1", "--shard 2/4: the sweep has only 3 runs"},
      {"--batch --samples never", "--samples wants graph, every, none or an interval in seconds above 0, not never"},
      {"--samples none", "--samples none needs --batch"},
  };
  for (const Case& c : cases) {
    TempDir dir("shards-refused");
    const e2e::RunResult r =
        e2e::runCommand(q(EDRIVE_TULEM_EXE) + " --example " + c.options + " --results " + q(dir / "out"));
    EXPECT_EQ(r.exitCode, 2) << c.options;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.options << ": " << r.out;
    EXPECT_FALSE(fs::exists(dir.path / "out" / "runs.csv")) << c.options;
  }
}

class ShardDirectories : public ::testing::Test {
 protected:
  TempDir dir{"shards"};
  std::string batch = q(EDRIVE_TULEM_EXE) + " --batch --example --clock 1999-03-07T10:20:30 --set staticTorque=100:180:10";

  e2e::RunResult shard(const std::string& k, const std::string& into, const std::string& more = "") {
    return e2e::runCommand(batch + more + " --shard " + k + " --results " + q(dir / into));
  }
  e2e::RunResult merge(const std::string& out, const std::vector<std::string>& shards) {
    std::string command = plot + " --merge " + q(dir / out);
    for (const std::string& s : shards) command += " " + q(dir / s);
    return e2e::runCommand(command);
  }
};

// 9 runs in 3 shards: 1-3, 4-6, 7-9.
TEST_F(ShardDirectories, AStoppedShardGoesOnAfterItsLastWholeRun) {
  ASSERT_EQ(e2e::runCommand(batch + " --results " + q(dir / "one")).exitCode, 0);
  for (const char* k : {"1", "2", "3"}) ASSERT_EQ(shard(std::string(k) + "/3", std::string("s") + k).exitCode, 0);
  // Shard 2 as a kill would leave it: run 4 whole, the samples of run 5 torn.
  const std::string runs = readBytes(dir / "s2/runs.csv");
  std::size_t cut = runs.find("\r\n5,");
  ASSERT_NE(cut, std::string::npos);
  writeBytes(dir / "s2/runs.csv", runs.substr(0, cut + 2));
  const std::string samples = readBytes(dir / "s2/samples.csv");
  const std::size_t run5 = samples.find("\r\n5,"), run6 = samples.find("\r\n6,");
  ASSERT_LT(run5, run6);
  writeBytes(dir / "s2/samples.csv", samples.substr(0, (run5 + run6) / 2));
  EXPECT_NE(merge("early", {"s1", "s2", "s3"}).out.find("runs missing of the 9: 5 to 6 (shard 2/3)"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path / "early"));

  const e2e::RunResult again = shard("2/3", "s2");
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_NE(again.out.find("holds runs 4 to 4 of this shard; going on with run 5"), std::string::npos) << again.out;
  EXPECT_EQ(again.out.find("run 4:"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("run 6:"), std::string::npos) << again.out;
  const e2e::RunResult done = shard("2/3", "s2");
  EXPECT_NE(done.out.find("holds every run of shard 2/3 already"), std::string::npos) << done.out;

  ASSERT_EQ(merge("merged", {"s3", "s2", "s1"}).exitCode, 0);
  for (const char* f : {"samples.csv", "runs.csv", "entries.csv", "plot.svg"})
    EXPECT_EQ(readBytes(dir.path / "merged" / f), readBytes(dir.path / "one" / f)) << f;
  // drive-plot takes the shards as one sweep in run order, whatever their order.
  ASSERT_EQ(e2e::runCommand(plot + " -o " + q(dir / "shards.svg") + " " + q(dir / "s3") + " " + q(dir / "s1") + " " +
                            q(dir / "s2")).exitCode, 0);
  ASSERT_EQ(e2e::runCommand(plot + " -o " + q(dir / "one.svg") + " " + q(dir / "one")).exitCode, 0);
  EXPECT_EQ(readBytes(dir / "shards.svg"), readBytes(dir / "one.svg"));
}

// SIGTERM (what scancel sends a task) ends a shard with whole runs under the sweep's
// numbers; started again it goes on after them. Shard 2 of 3 of 100 010 runs is runs
// 33 337 to 66 673, far more than end before the signal, sent once runs are on disk.
TEST_F(ShardDirectories, ATerminatedShardKeepsWholeRunsAndGoesOnAfterThem) {
  const fs::path out = dir / "s2";
  const std::vector<std::string> sweep = {"--batch", "--example", "--samples", "none", "--shard", "2/3",
                                          "--results", out.string(), "--set", "ratedVoltage=200:210:0.001",
                                          "--set", "staticTorque=100:109:1"};
  constexpr int first = 33337, lastOfBlock = 66673;
  int last = first - 1;  // the last run in the directory
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    testing::BatchProcess shard(sweep);
    ASSERT_GT(shard.pid(), 0);
    ASSERT_TRUE(shard.firstOutput());
    std::string err;
    EXPECT_EQ(shard.end(SIGTERM, err), 128 + SIGTERM) << err;
    if (attempt == 2) {
      EXPECT_NE(err.find("going on with run " + std::to_string(last + 1)), std::string::npos) << err;
    }
    const auto runs = record::readResults(out);
    ASSERT_GT(static_cast<int>(runs.size()), last - first + 1);
    ASSERT_LT(static_cast<int>(runs.size()), lastOfBlock - first + 1);
    for (std::size_t k = 0; k < runs.size(); ++k) {
      ASSERT_EQ(runs[k].run, first + static_cast<int>(k));
      EXPECT_EQ(runs[k].outcome, Outcome::completed) << runs[k].run;
    }
    const int now = first + static_cast<int>(runs.size()) - 1;
    EXPECT_EQ(testing::lastLine(err), "tulem-98: ended by SIGTERM: " + std::to_string(now - last) + " of " +
                                          std::to_string(lastOfBlock - last) + " runs written to " + out.string());
    last = now;
  }
  EXPECT_FALSE(fs::exists(out / "samples.csv"));
}

TEST_F(ShardDirectories, DirectoriesOfOtherSweepsOrShardsAreRefused) {
  ASSERT_EQ(shard("1/3", "s1").exitCode, 0);
  ASSERT_EQ(shard("2/3", "s2").exitCode, 0);
  ASSERT_EQ(shard("3/3", "s3").exitCode, 0);
  ASSERT_EQ(shard("2/3", "other", " --set startResistance1=0.8").exitCode, 0);
  ASSERT_EQ(shard("2/3", "figures", " --samples none").exitCode, 0);
  ASSERT_EQ(e2e::runCommand(batch + " --results " + q(dir / "plain")).exitCode, 0);
  struct Case {
    std::string what;
    e2e::RunResult result;
    std::string message;
  };
  fs::create_directories(dir.path / "taken");
  writeBytes(dir.path / "taken" / "notes.txt", "mine\n");
  const std::vector<Case> cases = {
      {"another grid", merge("m1", {"s1", "other", "s3"}), "other: a shard of another sweep than"},
      {"other samples", merge("m2", {"s1", "figures", "s3"}), "--samples (graph, none) differ"},
      {"a missing shard", merge("m3", {"s3", "s1"}), "runs missing of the 9: 4 to 6 (shard 2/3)"},
      {"a shard twice", merge("m4", {"s1", "s2", "s2", "s3"}), "s2: given twice"},
      {"no shard", merge("m5", {"s1", "plain"}), "plain: no shard.csv"},
      {"a taken output", merge("taken", {"s1", "s2", "s3"}), "taken: not empty"},
      {"another shard's directory", shard("3/3", "s2"), "s2: holds shard 2/3 of this sweep, not 3/3"},
      {"another sweep's directory", shard("2/3", "s2", " --set startResistance1=0.8"), "holds a shard of another sweep"},
      {"a directory of runs of no shard", shard("1/3", "plain"), "plain: holds runs of no shard"},
      {"a batch into a shard's directory", e2e::runCommand(batch + " --results " + q(dir / "s1")), "holds shard 1/3 of a sweep"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.exitCode, 2) << c.what << ": " << c.result.out;
    EXPECT_NE(c.result.out.find(c.message), std::string::npos) << c.what << ": " << c.result.out;
  }
  for (const char* m : {"m1", "m2", "m3", "m4", "m5"}) EXPECT_FALSE(fs::exists(dir.path / m)) << m;
  EXPECT_EQ(filesOf(dir.path / "taken").size(), 1u);
  EXPECT_EQ(readBytes(dir / "s2/runs.csv").find("\r\n7,"), std::string::npos) << "nothing added to s2";
}

}  // namespace
}  // namespace edrive
