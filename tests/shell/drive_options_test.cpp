// The drive programs' own options read through the common parser's hook: which
// error a command line with several faults reports, and where the options land.

#include "shell/drive_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace edrive {
namespace {

const ProgramInfo tulem{"tulem-98", "title", "TULEM-98.PRN", true, {}};

// The program name is inserted first, as parseOptions expects it at index 0. The pointers in argv
// refer to the strings in args, so args must not change once they are taken. The drive's own
// options land in the caller's reader, the common ones in the returned value.
ParsedOptions parse(std::vector<std::string> args, DriveOptionReader& reader) {
  args.insert(args.begin(), "tulem-98");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), tulem, &reader);
}

TEST(DriveOptions, TheFirstFaultOfTheCommandLineIsTheOneTold) {
  const testing::TempDir dir("drive-options");
  // The folder "no" does not exist in the fresh temporary directory, so any file named under it
  // cannot be written.
  const std::string missing = dir / "no/such";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The order of arguments decides between --set and --shard, which both lack --batch. The clash
  // of --batch with screen options is told whichever comes first.
  const std::vector<Case> cases = {
      {{"--set", "a=1", "--shard", "1/2"}, "--set needs --batch"},
      {{"--count", "--params", "p.toml"}, "--count needs --batch"},
      {{"--batch", "--keys", "Esc", "--screenshot", "s.png"},
       "--batch shows no screen: --keys, --screenshot and --text-dump do not go with it"},
      {{"--screenshot", "s.png", "--samples", "every"}, "--samples needs --results"},
      {{"--headless", "--screenshot", "s.png", "--batch"},
       "--batch shows no screen: --keys, --screenshot and --text-dump do not go with it"},
      {{"--batch=yes"}, "--batch takes no value"},
      {{"--batch", "--shard"}, "--shard needs a value"},
      {{"--bogus", "--batch"}, "unknown option --bogus (see --help)"},
      // Files in the order they are checked: the trace, the written set, the printer.
      {{"--batch", "--trace", missing + ".csv", "--write-params", missing + ".toml"},
       "cannot write trace " + missing + ".csv: no such directory"},
      {{"--batch", "--write-params", missing + ".toml", "--printer", missing + ".prn"},
       "cannot write parameter set " + missing + ".toml: no such directory"},
  };
  for (const Case& c : cases) {
    // A new reader for each case, since it collects options and would carry them into the next.
    DriveOptionReader reader;
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(parse(c.args, reader).error, c.error) << line;
  }
}

TEST(DriveOptions, ABatchRunsWithoutScreensAndKeepsItsOptionsApart) {
  DriveOptionReader reader;
  const ParsedOptions parsed =
      parse({"--batch", "--set=ratedCurrent=1,2", "--shard", "2/3", "--results", "out", "--trace", "t.csv"}, reader);
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.noScreens);
  // The trace belongs to the common options, while the sets, the shard and the results folder are
  // found in the reader.
  EXPECT_EQ(parsed.options.trace.path(), "t.csv");
  const DriveOptions& o = reader.options;
  ASSERT_EQ(o.sets.size(), 1u);
  EXPECT_EQ(o.sets[0].values, (std::vector<double>{1, 2}));
  ASSERT_TRUE(o.shard);
  EXPECT_EQ(o.shard->index, 2);
  EXPECT_EQ(o.shard->count, 3);
  EXPECT_EQ(o.results, "out");

  // Without --batch, --results is accepted and leaves the screens on.
  DriveOptionReader session;
  EXPECT_FALSE(parse({"--results", "out"}, session).options.noScreens);
}

}  // namespace
}  // namespace edrive
