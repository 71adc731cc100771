#include "record/results_directory.h"
#include "record/runs_table.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <utility>
#include <vector>
#include <stdexcept>
#include <string>
#include <vector>

#include "record/results_error.h"
#include "record/sample_columns.h"
#include "support/run_fixtures.h"
#include "scratch_directory.h"

namespace edrive::record {
namespace {

using testing::fileText;
using testing::refusedRun;
using testing::ScratchDirectory;
using testing::seriesRun;
using testing::writeText;

const std::filesystem::path fixtures = std::filesystem::path(EDRIVE_TEST_DATA) / "record";

// `older`: read from a directory of the older layout, which held no stamp in ISO form,
// no settings, no end stage and no step peaks, and left a refused run's figures empty.
void expectSameRun(const RunRecord& got, const RunRecord& want, int number, bool older = false) {
  SCOPED_TRACE("run " + std::to_string(number));
  EXPECT_EQ(got.run, number);
  EXPECT_EQ(got.program, want.program);
  std::vector<ParameterEntry> entries = want.entries;
  if (older) std::erase_if(entries, [](const ParameterEntry& e) { return e.number == 0; });
  ASSERT_EQ(got.entries.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ParameterEntry& g = got.entries[i];
    const ParameterEntry& w = entries[i];
    EXPECT_EQ(g.number, w.number);
    EXPECT_EQ(g.name, w.name);
    EXPECT_EQ(g.label, w.label);
    EXPECT_EQ(g.unit, w.unit);
    EXPECT_EQ(g.text, w.text);
    EXPECT_EQ(g.value, w.word.empty() ? w.value : 0.0) << w.name;
    EXPECT_EQ(g.word, w.word) << w.name;
  }
  EXPECT_EQ(got.outcome, want.outcome);
  EXPECT_EQ(got.errorNumber, want.errorNumber);
  EXPECT_EQ(got.switchTimes, want.switchTimes);
  EXPECT_EQ(got.peakCurrent, want.peakCurrent);
  EXPECT_EQ(got.efficiency, want.efficiency);
  EXPECT_EQ(got.currentSquaredTime, want.currentSquaredTime);
  EXPECT_EQ(got.addedResistanceCurrentSquaredTime, want.addedResistanceCurrentSquaredTime);
  EXPECT_EQ(got.samples.columns, want.samples.columns);
  EXPECT_EQ(got.samples.values, want.samples.values);  // bit for bit, -0 aside
  if (older) {
    EXPECT_FALSE(got.peaksFromSteps);
    return;
  }
  EXPECT_EQ(got.stamp, want.stamp);
  EXPECT_EQ(got.message, want.message.empty() ? outcomeName(want.outcome) : want.message);
  EXPECT_EQ(got.endTime, want.endTime);
  EXPECT_EQ(got.endStage, want.endStage);
  EXPECT_EQ(got.peakCurrentTime, want.peakCurrentTime);
  for (auto [g, w] : {std::pair{&got.peakTorque, &want.peakTorque}, {&got.peakElasticTorque, &want.peakElasticTorque},
                      {&got.largestMotorSpeed, &want.largestMotorSpeed},
                      {&got.largestMemberSpeed, &want.largestMemberSpeed}}) {
    EXPECT_EQ(g->value, w->value);
    EXPECT_EQ(g->t, w->t);
  }
  EXPECT_EQ(got.peaksFromSteps, want.peaksFromSteps);
}

std::vector<RunRecord> threeRuns() { return {seriesRun(0.92), seriesRun(0.5), refusedRun()}; }

TEST(ResultsDirectory, WritesTheFixtureFilesAndReadsThemBack) {
  ScratchDirectory scratch;
  const auto dir = scratch / "out";
  ResultsDirectory results(dir);
  const auto runs = threeRuns();
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(results.append(runs[i]), static_cast<int>(i + 1));

  for (const char* name : {"samples.csv", "runs.csv", "entries.csv"})
    EXPECT_EQ(fileText(dir / name), fileText(fixtures / "complete-runs" / name)) << name;

  for (const auto& source : {dir, fixtures / "complete-runs"}) {
    SCOPED_TRACE(source.string());
    const auto back = readResults(source);
    ASSERT_EQ(back.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) expectSameRun(back[i], runs[i], static_cast<int>(i + 1));
  }
}

// A directory of the older layout (an entry left empty where it had run 1's value)
// is read with those values filled in, and takes no more runs.
TEST(ResultsDirectory, OlderDirectoriesWithBlanksAreReadButNotAppendedTo) {
  const auto back = readResults(fixtures / "three-runs");
  const auto runs = threeRuns();
  ASSERT_EQ(back.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) expectSameRun(back[i], runs[i], static_cast<int>(i + 1), true);

  ScratchDirectory scratch;
  for (const char* name : {"samples.csv", "runs.csv", "entries.csv"})
    writeText(scratch / name, fileText(fixtures / "three-runs" / name));
  try {
    ResultsDirectory(scratch.path()).append(seriesRun(0.92));
    ADD_FAILURE() << "a run was added to a directory of the older layout";
  } catch (const ResultsError& e) {
    EXPECT_NE(std::string(e.what()).find("older layout"), std::string::npos) << e.what();
  }
  for (const char* name : {"samples.csv", "runs.csv", "entries.csv"})
    EXPECT_EQ(fileText(scratch / name), fileText(fixtures / "three-runs" / name)) << name;
}

// Every row names every value, also those it shares with run 1.
TEST(ResultsDirectory, EveryRowHasEveryCell) {
  ScratchDirectory scratch;
  ResultsDirectory results(scratch.path());
  results.append(seriesRun(0.92));
  results.append(seriesRun(0.92));
  results.append(seriesRun(0.5));
  const std::string text = fileText(scratch / "runs.csv");
  // run,program,stamp,ratedSpeed,ratedCurrent,startResistance1,integrationStep,mode,initialMotorSpeed,outcome,...
  EXPECT_NE(text.find("\r\n2,tulem-98,2024-03-05T10:15:00,64.4,125,0.92,0.002,start,0,completed,0,end of the time axis,"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n3,tulem-98,2024-03-05T10:15:00,64.4,125,0.5,0.002,start,0,completed,0,"), std::string::npos);
  EXPECT_EQ(text.find(",,"), std::string::npos);
}

TEST(ResultsDirectory, NumberingGoesOnAfterTheRunsThatAreThere) {
  ScratchDirectory scratch;
  // Each temporary is gone at the end of its statement, so the next number, 2 and then 3, has to
  // come from the files.
  ResultsDirectory(scratch.path()).append(seriesRun(0.92));
  ResultsDirectory(scratch.path()).append(seriesRun(0.7));
  const std::string samplesBefore = fileText(scratch / "samples.csv");
  const std::string runsBefore = fileText(scratch / "runs.csv");

  ResultsDirectory again(scratch.path());
  EXPECT_EQ(again.nextRunNumber(), 3);
  EXPECT_EQ(again.append(seriesRun(0.5)), 3);
  EXPECT_EQ(fileText(scratch / "samples.csv").substr(0, samplesBefore.size()), samplesBefore);
  EXPECT_EQ(fileText(scratch / "runs.csv").substr(0, runsBefore.size()), runsBefore);
  const auto back = readResults(scratch.path());
  ASSERT_EQ(back.size(), 3u);
  expectSameRun(back[1], seriesRun(0.7), 2);
  expectSameRun(back[2], seriesRun(0.5), 3);
}

// A shard's runs keep their numbers in the whole sweep: a group goes in under the
// number given, if that lies past the directory's last run; else nothing is written.
TEST(ResultsDirectory, RunsGoInUnderTheNumbersGivenPastTheLast) {
  ScratchDirectory scratch;
  ResultsDirectory results(scratch.path());
  const std::vector<FormattedRun> group = {formatRun(seriesRun(0.7), 51), formatRun(seriesRun(0.6), 52)};
  EXPECT_EQ(results.append(group, 51), 51);
  EXPECT_EQ(results.append(seriesRun(0.5), 60), 60);
  EXPECT_EQ(results.nextRunNumber(), 61);
  const std::string runsBefore = fileText(scratch / "runs.csv");
  const std::string samplesBefore = fileText(scratch / "samples.csv");
  const std::vector<std::pair<int, std::string>> refused = {
      {60, "cannot add run 60, it holds run 60 already"},
      {maxRunNumber, "has no numbers left for 2 runs after run " + std::to_string(maxRunNumber - 1)},
  };
  for (const auto& [number, message] : refused) {
    try {
      results.append(group, number);
      ADD_FAILURE() << "accepted run " << number;
    } catch (const ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(fileText(scratch / "runs.csv"), runsBefore);
  EXPECT_EQ(fileText(scratch / "samples.csv"), samplesBefore);
  const auto back = readResults(scratch.path());
  ASSERT_EQ(back.size(), 3u);
  expectSameRun(back[0], seriesRun(0.7), 51);
  expectSameRun(back[1], seriesRun(0.6), 52);
  expectSameRun(back[2], seriesRun(0.5), 60);
}

// Two programs appending to one directory in turn: each sees the other's runs, so the
// numbers go on and the rows formatted for a number already taken are renumbered.
TEST(ResultsDirectory, WritersSharingADirectoryNumberOnFromEachOther) {
  ScratchDirectory scratch;
  ResultsDirectory a(scratch.path());
  ResultsDirectory b(scratch.path());
  EXPECT_EQ(a.append(seriesRun(0.92)), 1);
  const std::vector<RunRecord> pair = {seriesRun(0.7, 3), seriesRun(0.6, 2)};
  const std::vector<FormattedRun> group = {formatRun(pair[0], 1), formatRun(pair[1], 2)};
  EXPECT_EQ(b.append(group), 2);
  EXPECT_EQ(a.nextRunNumber(), 4);
  EXPECT_EQ(a.append(seriesRun(0.5)), 4);
  const auto back = readResults(scratch.path());
  ASSERT_EQ(back.size(), 4u);
  expectSameRun(back[0], seriesRun(0.92), 1);
  expectSameRun(back[1], pair[0], 2);
  expectSameRun(back[2], pair[1], 3);
  expectSameRun(back[3], seriesRun(0.5), 4);
}

TEST(ResultsDirectory, CreatesAMissingDirectoryAndRefusesAPathThatIsNoDirectory) {
  ScratchDirectory scratch;
  ResultsDirectory created(scratch / "a" / "b");
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "a" / "b"));
  EXPECT_EQ(created.nextRunNumber(), 1);

  writeText(scratch / "plain", "not a directory\n");
  // One path is a plain file and the other lies below it, so neither can become a directory; the
  // message has to name the path.
  for (const auto& path : {scratch / "plain", scratch / "plain" / "below"}) {
    try {
      ResultsDirectory results(path);
      ADD_FAILURE() << path << " was taken";
    } catch (const ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(fileText(scratch / "plain"), "not a directory\n");
  EXPECT_THROW(readResults(scratch / "missing"), ResultsError);
  EXPECT_THROW(readResults(scratch / "a"), ResultsError);  // no runs.csv
}

TEST(ResultsDirectory, RefusesARunThatDoesNotFitAndChangesNothing) {
  ScratchDirectory scratch;
  ResultsDirectory results(scratch.path());
  results.append(seriesRun(0.92));
  const std::string samples = fileText(scratch / "samples.csv");
  const std::string runs = fileText(scratch / "runs.csv");

  RunRecord other = seriesRun(0.92);
  other.program = "kasin-98";
  EXPECT_THROW(results.append(other), ResultsError);
  RunRecord moreEntries = seriesRun(0.92);
  moreEntries.entries.push_back({19, "transientTime", "Tпп", "s", "", 20, ""});
  EXPECT_THROW(results.append(moreEntries), ResultsError);
  RunRecord renamed = seriesRun(0.92);
  renamed.entries.back().name = "transientTime";
  EXPECT_THROW(results.append(renamed), ResultsError);
  RunRecord flux = seriesRun(0.92);
  flux.samples = {};
  flux.samples.columns.assign(commonSampleColumns.begin(), commonSampleColumns.end());
  flux.samples.columns.emplace_back("F");
  flux.samples.addRow(std::vector<double>(flux.samples.columns.size(), 1.0));
  EXPECT_THROW(results.append(flux), ResultsError);
  RunRecord overflow = seriesRun(0.5);
  overflow.samples.values.back() = INFINITY;
  EXPECT_THROW(results.append(overflow), std::invalid_argument);
  overflow = seriesRun(0.5);
  overflow.efficiency = NAN;
  EXPECT_THROW(results.append(overflow), std::invalid_argument);

  EXPECT_EQ(fileText(scratch / "samples.csv"), samples);
  EXPECT_EQ(fileText(scratch / "runs.csv"), runs);
  EXPECT_EQ(results.append(seriesRun(0.5)), 2);
}

TEST(ResultsDirectory, ARunWithoutSamplesFirstLeavesTheSamplesHeaderToTheNext) {
  ScratchDirectory scratch;
  ResultsDirectory results(scratch.path());
  RunRecord refused = refusedRun();
  // Without samples no column names are known yet, so the directory's sample columns stay open
  // until the second run brings them.
  refused.samples = {};
  results.append(refused);
  results.append(seriesRun(0.92, 2));
  const auto back = readResults(scratch.path());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].samples.rowCount(), 0u);
  expectSameRun(back[1], seriesRun(0.92, 2), 2);
}

// A program killed during an append leaves one of these states: the room of the
// append's runs.csv rows made as NUL bytes, with some prefix of the sample rows it
// would have added to samples.csv; then every sample row, with some prefix of the
// runs.csv rows written over their room. (A writer that wrote the samples before
// making the room, as before appends were grouped, left a prefix of one run's sample
// rows and runs.csv as it was; that is read the same.) Every such state must read as
// the whole runs before it and those of the append whose row is whole, and the next
// append must number on from there and leave no stray row.
TEST(ResultsDirectory, AKilledAppendLeavesWholeRunsOnly) {
  struct Case {
    int before;       // whole runs before the killed append
    int group;        // runs the killed append adds at once
  };
  for (const Case c : {Case{0, 1}, Case{2, 1}, Case{0, 3}, Case{2, 3}}) {
    SCOPED_TRACE("runs before the kill: " + std::to_string(c.before) + ", in the append: " + std::to_string(c.group));
    ScratchDirectory scratch;
    const auto full = scratch / "full";
    std::vector<RunRecord> runs;
    {
      ResultsDirectory results(full);
      for (int i = 0; i < c.before; ++i) {
        runs.push_back(seriesRun(0.9 - 0.1 * i));
        results.append(runs.back());
      }
    }
    const std::string samplesBefore = c.before ? fileText(full / "samples.csv") : "";
    const std::string runsBefore = c.before ? fileText(full / "runs.csv") : "";
    const std::string entriesBefore = c.before ? fileText(full / "entries.csv") : "";
    std::vector<RunRecord> killed;
    std::vector<FormattedRun> group;
    for (int k = 0; k < c.group; ++k) {
      killed.push_back(seriesRun(0.33 + 0.01 * k, 4 - k));
      group.push_back(formatRun(killed.back(), 99));  // numbered afresh by the append
    }
    ASSERT_EQ(ResultsDirectory(full).append(group), c.before + 1);
    const std::string samplesAfter = fileText(full / "samples.csv");
    const std::string runsAfter = fileText(full / "runs.csv");
    const std::string entriesAfter = fileText(full / "entries.csv");
    const std::string room(runsAfter.size() - runsBefore.size(), '\0');

    struct Cut {
      std::string samples, runs, entries;
      int whole;  // runs of the killed append that are whole
    };
    std::vector<Cut> cuts;
    for (std::size_t n = samplesBefore.size(); n <= samplesAfter.size(); ++n) {
      cuts.push_back({samplesAfter.substr(0, n), runsBefore + room, entriesBefore, 0});
      if (c.group == 1) cuts.push_back({samplesAfter.substr(0, n), runsBefore, entriesBefore, 0});
    }
    for (std::size_t n = runsBefore.size(); n < runsAfter.size(); ++n) {
      const std::string written = runsAfter.substr(0, n);
      int lines = 0;
      for (std::size_t at = runsBefore.size(); (at = written.find('\n', at)) != std::string::npos; ++at) ++lines;
      cuts.push_back({samplesAfter, written + std::string(runsAfter.size() - n, '\0'), entriesAfter,
                      c.before ? lines : std::max(0, lines - 1)});  // the first append's header line
    }

    int caseNumber = 0;
    for (const Cut& cut : cuts) {
      SCOPED_TRACE("cut " + std::to_string(caseNumber));
      const auto dir = scratch / ("cut" + std::to_string(caseNumber++));
      std::filesystem::create_directory(dir);
      writeText(dir / "samples.csv", cut.samples);
      writeText(dir / "runs.csv", cut.runs);
      if (!cut.entries.empty()) writeText(dir / "entries.csv", cut.entries);
      std::vector<RunRecord> whole = runs;
      whole.insert(whole.end(), killed.begin(), killed.begin() + cut.whole);

      auto back = readResults(dir);  // reading mends nothing, and sees whole runs only
      ASSERT_EQ(back.size(), whole.size());
      for (std::size_t i = 0; i < whole.size(); ++i) expectSameRun(back[i], whole[i], static_cast<int>(i + 1));
      EXPECT_EQ(fileText(dir / "runs.csv"), cut.runs);

      ResultsDirectory results(dir);
      if (cut.whole == 0) {
        EXPECT_EQ(fileText(dir / "samples.csv"), samplesBefore);
        EXPECT_EQ(fileText(dir / "runs.csv"), runsBefore);
      }
      const RunRecord next = seriesRun(0.25, 3);
      ASSERT_EQ(results.append(next), static_cast<int>(whole.size()) + 1);
      back = readResults(dir);
      ASSERT_EQ(back.size(), whole.size() + 1);
      expectSameRun(back.back(), next, static_cast<int>(whole.size()) + 1);
    }
  }
}

TEST(ResultsDirectory, AMalformedRowIsReportedNotCutAway) {
  ScratchDirectory scratch;
  ResultsDirectory(scratch.path()).append(seriesRun(0.92));
  std::string runs = fileText(scratch / "runs.csv");
  // The line end is taken off and put back behind an extra cell. The row is therefore complete,
  // not torn, and must be reported and left alone, unlike the tail of a broken append.
  const std::string edited = runs.substr(0, runs.size() - 2) + ",extra\r\n";
  writeText(scratch / "runs.csv", edited);
  try {
    ResultsDirectory results(scratch.path());
    ADD_FAILURE() << "an edited runs.csv was taken";
  } catch (const ResultsError& e) {
    EXPECT_NE(std::string(e.what()).find("runs.csv line 2"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fileText(scratch / "runs.csv"), edited);
}

// The three runs of threeRuns() in `dir`, appended one at a time.
void writeThreeRuns(const std::filesystem::path& dir) {
  ResultsDirectory results(dir);
  for (const RunRecord& run : threeRuns()) results.append(run);
}

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Files that are not a results directory's, or not the opening program's, are refused
// on open, naming the file, and nothing in the directory changes: not by opening, not
// by an append, not by reading.
TEST(ResultsDirectory, FilesThatAreNotTheProgramsAreRefusedAndLeftAsTheyAre) {
  ScratchDirectory scratch;
  const auto good = scratch / "good";
  writeThreeRuns(good);
  const std::string runs = fileText(good / "runs.csv");
  std::string crOnly = runs;
  for (std::size_t at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at)) crOnly.erase(at + 1, 1);
  std::string quoted = runs;
  quoted.replace(quoted.find("ratedSpeed"), 10, "rated\"Speed");
  const std::string kasinHeader = "run,program,stamp,ratedCurrent,noLoadSpeed,startResistance1,outcome,error,message,"
                                  "end_s,switch_s,peak_I_A,A_J,P_J,efficiency,Ikvt_A2s,IkvR_A2s\r\n";
  struct Case {
    const char* what;
    const char* file;   // the file that is refused
    std::string runs;   // runs.csv; none when empty
    std::string samples;  // samples.csv; none when empty
    bool readable;      // still read by readResults (only the opening program objects)
  };
  const std::string samples = fileText(good / "samples.csv");
  const std::vector<Case> cases = {
      {"a quote in the runs header", "runs.csv", quoted, samples, false},
      {"runs.csv with CR line ends", "runs.csv", crOnly, samples, false},
      {"a one-line runs.csv of something else", "runs.csv", "time,volt", "", false},
      {"a one-line runs.csv of other entries", "runs.csv", kasinHeader, "", true},
      {"a foreign samples.csv beside no runs", "samples.csv", "", "time,volt\n0,1\n", false},
      {"a foreign samples.csv beside runs", "samples.csv", runs, "time,volt\n0,1\n", false},
      {"the flux column of the other program", "samples.csv", "",
       "run,t_s,stage,I_A,M_Nm,W1_rad_s,W2_rad_s,M12_Nm,L,F\r\n1,0,1,0,0,0,0,0,0,1\r\n", true},
      {"an unfinished header of something else", "samples.csv", "", "time,vo", false},
      {"samples of runs that runs.csv no longer holds", "samples.csv", "", samples, true},
  };
  const DirectoryLayout tulem = layoutOf(seriesRun(0.92));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto dir = scratch / "case";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    if (!c.runs.empty()) writeText(dir / "runs.csv", c.runs);
    if (!c.samples.empty()) writeText(dir / "samples.csv", c.samples);
    try {
      ResultsDirectory results(dir, tulem);
      ADD_FAILURE() << "opened";
      results.append(seriesRun(0.92));
    } catch (const ResultsError& e) {
      EXPECT_TRUE(mentions(e.what(), (dir / c.file).string())) << e.what();
    }
    if (c.readable) {
      EXPECT_NO_THROW(readResults(dir));
    } else {
      try {
        readResults(dir);
        ADD_FAILURE() << "read";
      } catch (const ResultsError& e) {
        EXPECT_TRUE(mentions(e.what(), (dir / c.file).string())) << e.what();
      }
    }
    EXPECT_EQ(fileText(dir / "runs.csv"), c.runs);
    EXPECT_EQ(std::filesystem::exists(dir / "samples.csv"), !c.samples.empty());
    EXPECT_EQ(fileText(dir / "samples.csv"), c.samples);
  }
}

// A last row that lost only its line end (an editor, a `truncate -s -2`) is a whole
// row: it is read, opening gives it its line end back, and numbering goes on after
// it. A tail with too few cells is no row: opening cuts it and says what it cut.
TEST(ResultsDirectory, ALastRowWithoutItsLineEndIsKeptAndAnUnfinishedOneCut) {
  ScratchDirectory scratch;
  const auto dir = scratch / "out";
  writeThreeRuns(dir);
  ResultsDirectory(dir).append(seriesRun(0.7));
  const std::string runs = fileText(dir / "runs.csv");
  const std::string samples = fileText(dir / "samples.csv");
  const std::string samplesTo3 = samples.substr(0, samples.find("\r\n4,") + 2);
  struct Case {
    const char* what;
    std::string runs, samples;
    std::size_t runsRead;  // what readResults sees
    std::string runsMended, samplesMended;
    std::vector<const char*> notes;  // what opening says, a line each
  };
  const std::vector<Case> cases = {
      {"runs.csv without its last CRLF", runs.substr(0, runs.size() - 2), samples, 4, runs, samples,
       {"runs.csv: the last row had no line end"}},
      {"runs.csv without its last LF", runs.substr(0, runs.size() - 1), samples, 4, runs, samples,
       {"runs.csv: the last row had no line end"}},
      {"samples.csv without its last CRLF", runs, samples.substr(0, samples.size() - 2), 4, runs, samples,
       {"samples.csv: the last row had no line end"}},
      {"a last row of too few cells", runs.substr(0, runs.rfind("\r\n4,") + 20), samples, 3,
       runs.substr(0, runs.rfind("\r\n4,") + 2), samplesTo3,
       {"runs.csv: cut an unfinished last row", "samples.csv: cut 6 rows of run 4"}},
      {"a last sample row of too few cells", runs, samples + "4,0.5,1", 4, runs, samples,
       {"samples.csv: cut an unfinished last row"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeText(dir / "runs.csv", c.runs);
    writeText(dir / "samples.csv", c.samples);
    const auto read = readResults(dir);
    ASSERT_EQ(read.size(), c.runsRead);
    expectSameRun(read[2], threeRuns()[2], 3);
    if (c.runsRead == 4) expectSameRun(read[3], seriesRun(0.7), 4);
    ResultsDirectory results(dir);
    const std::vector<std::string> notes = results.takeNotes();
    ASSERT_EQ(notes.size(), c.notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      EXPECT_TRUE(mentions(notes[i], c.notes[i])) << notes[i];
      EXPECT_TRUE(mentions(notes[i], dir.string())) << notes[i];
    }
    EXPECT_EQ(fileText(dir / "runs.csv"), c.runsMended);
    EXPECT_EQ(fileText(dir / "samples.csv"), c.samplesMended);
    EXPECT_EQ(results.nextRunNumber(), static_cast<int>(c.runsRead) + 1);
    EXPECT_TRUE(results.takeNotes().empty());
  }
}

// The reader takes run numbers up to 1000000000: an append past it is refused, and the
// directory stays readable.
TEST(ResultsDirectory, AnAppendPastTheLastRunNumberIsRefused) {
  ScratchDirectory scratch;
  ResultsDirectory(scratch.path()).append(seriesRun(0.92));
  std::string runs = fileText(scratch / "runs.csv");
  runs.replace(runs.find("\r\n1,") + 2, 1, "1000000000");
  std::string samples = fileText(scratch / "samples.csv");
  for (std::size_t at = samples.find("\r\n1,"); at != std::string::npos; at = samples.find("\r\n1,", at + 2))
    samples.replace(at + 2, 1, "1000000000");
  writeText(scratch / "runs.csv", runs);
  writeText(scratch / "samples.csv", samples);
  ASSERT_EQ(readResults(scratch.path()).back().run, 1000000000);

  ResultsDirectory results(scratch.path());
  try {
    results.append(seriesRun(0.5));
    ADD_FAILURE() << "appended";
  } catch (const ResultsError& e) {
    EXPECT_TRUE(mentions(e.what(), "1000000000")) << e.what();
  }
  EXPECT_EQ(fileText(scratch / "runs.csv"), runs);
  EXPECT_EQ(fileText(scratch / "samples.csv"), samples);
  EXPECT_EQ(readResults(scratch.path()).size(), 1u);
}

// A link planted in a results directory that others may write to is never written
// through (nor read through), and the file it points at stays as it was.
TEST(ResultsDirectory, LinksInTheDirectoryAreRefused) {
  ScratchDirectory scratch;
  writeText(scratch / "target", "precious\n");
  for (const char* name : {"samples.csv", "runs.csv"}) {
    SCOPED_TRACE(name);
    const auto dir = scratch / name;  // a directory of its own for each case
    writeThreeRuns(dir);
    std::filesystem::remove(dir / name);
    std::filesystem::create_symlink(scratch / "target", dir / name);
    try {
      ResultsDirectory results(dir);
      results.append(seriesRun(0.5));
      ADD_FAILURE() << "written through the link";
    } catch (const ResultsError& e) {
      EXPECT_TRUE(mentions(e.what(), (dir / name).string())) << e.what();
      EXPECT_TRUE(mentions(e.what(), "symbolic link")) << e.what();
    }
    EXPECT_THROW(readResults(dir), ResultsError);
    EXPECT_EQ(fileText(scratch / "target"), "precious\n");
  }
}

TEST(ResultsDirectory, ALinkToNothingAsTheDirectoryIsToldAsSuch) {
  ScratchDirectory scratch;
  std::filesystem::create_symlink(scratch / "gone", scratch / "link");
  try {
    ResultsDirectory results(scratch / "link");
    ADD_FAILURE() << "opened";
  } catch (const ResultsError& e) {
    EXPECT_TRUE(mentions(e.what(), "symbolic link to " + (scratch / "gone").string())) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "gone"));
}

}  // namespace
}  // namespace edrive::record
