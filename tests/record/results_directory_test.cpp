/*
 * Checks that runs appended to a results directory read back whole, and that the directory stays
 * usable when an append is refused or broken off. Most tests append fixture runs through
 * ResultsDirectory in a scratch directory, then compare file texts or read the runs with
 * readResults and pass them to expectSameRun. A run counts once its row in runs.csv is complete;
 * its samples are written before that, so samples without a row can be cut off on opening. A new
 * ResultsDirectory on the same path takes its numbering from the files.
 */
#include "record/results_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "record/results_error.h"
#include "record/sample_columns.h"
#include "run_fixtures.h"
#include "scratch_directory.h"

namespace edrive::record {
namespace {

using testing::fileText;
using testing::refusedRun;
using testing::ScratchDirectory;
using testing::seriesRun;
using testing::writeText;

const std::filesystem::path fixtures = std::filesystem::path(EDRIVE_TEST_DATA) / "record";

// Compares a run read back with the one that was appended. The number is passed separately because
// append assigns it, and the trace names the run in each failure.
void expectSameRun(const RunRecord& got, const RunRecord& want, int number) {
  SCOPED_TRACE("run " + std::to_string(number));
  EXPECT_EQ(got.run, number);
  EXPECT_EQ(got.program, want.program);
  EXPECT_EQ(got.stamp, want.stamp);
  ASSERT_EQ(got.entries.size(), want.entries.size());
  for (std::size_t i = 0; i < want.entries.size(); ++i) {
    const ParameterEntry& g = got.entries[i];
    const ParameterEntry& w = want.entries[i];
    EXPECT_EQ(g.number, w.number);
    EXPECT_EQ(g.name, w.name);
    EXPECT_EQ(g.label, w.label);
    EXPECT_EQ(g.unit, w.unit);
    EXPECT_EQ(g.text, w.text);
    EXPECT_EQ(g.value, w.value) << w.name;
  }
  EXPECT_EQ(got.outcome, want.outcome);
  EXPECT_EQ(got.errorNumber, want.errorNumber);
  EXPECT_EQ(got.message, want.message);
  // A refused run keeps its error number and message but no figures: they read back as 0 whatever
  // the record held.
  const bool refused = want.outcome == Outcome::refused;
  EXPECT_EQ(got.endTime, refused ? 0.0 : want.endTime);
  EXPECT_EQ(got.switchTimes, want.switchTimes);
  EXPECT_EQ(got.peakCurrent, refused ? 0.0 : want.peakCurrent);
  EXPECT_EQ(got.efficiency, refused ? 0.0 : want.efficiency);
  EXPECT_EQ(got.currentSquaredTime, refused ? 0.0 : want.currentSquaredTime);
  EXPECT_EQ(got.addedResistanceCurrentSquaredTime, refused ? 0.0 : want.addedResistanceCurrentSquaredTime);
  EXPECT_EQ(got.samples.columns, want.samples.columns);
  EXPECT_EQ(got.samples.values, want.samples.values);  // bit for bit, -0 aside
}

std::vector<RunRecord> threeRuns() { return {seriesRun(0.92), seriesRun(0.5), refusedRun()}; }

TEST(ResultsDirectory, WritesTheFixtureFilesAndReadsThemBack) {
  ScratchDirectory scratch;
  const auto dir = scratch / "out";
  ResultsDirectory results(dir);
  const auto runs = threeRuns();
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(results.append(runs[i]), static_cast<int>(i + 1));

  // Compared with stored files, so a change of format shows up here even if writing and reading
  // still agree with each other.
  for (const char* name : {"samples.csv", "runs.csv", "entries.csv"})
    EXPECT_EQ(fileText(dir / name), fileText(fixtures / "three-runs" / name)) << name;

  for (const auto& source : {dir, fixtures / "three-runs"}) {
    SCOPED_TRACE(source.string());
    const auto back = readResults(source);
    ASSERT_EQ(back.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) expectSameRun(back[i], runs[i], static_cast<int>(i + 1));
  }
}

TEST(ResultsDirectory, LaterRowsNameOnlyTheEntriesThatDiffer) {
  ScratchDirectory scratch;
  ResultsDirectory results(scratch.path());
  results.append(seriesRun(0.92));
  results.append(seriesRun(0.92));
  results.append(seriesRun(0.5));
  const std::string text = fileText(scratch / "runs.csv");
  // run,program,stamp,ratedSpeed,ratedCurrent,startResistance1,integrationStep,outcome,...
  EXPECT_NE(text.find("\r\n1,tulem-98,05-03-2024 10:15:00,64.4,125,0.92,0.002,completed,"), std::string::npos);
  // Run 2 repeats run 1, so its four entry cells are empty; run 3 has a new startResistance1 and
  // fills just that cell. The leading line end in the searched text ties the match to the start of
  // a row.
  EXPECT_NE(text.find("\r\n2,tulem-98,05-03-2024 10:15:00,,,,,completed,"), std::string::npos);
  EXPECT_NE(text.find("\r\n3,tulem-98,05-03-2024 10:15:00,,,0.5,,completed,"), std::string::npos);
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

  // The first run fixes program, entries and sample columns for the directory; each of the next
  // three records breaks one of them.
  RunRecord other = seriesRun(0.92);
  other.program = "kasin-98";
  EXPECT_THROW(results.append(other), ResultsError);
  RunRecord moreEntries = seriesRun(0.92);
  moreEntries.entries.push_back({19, "transientTime", "Tпп", "s", "", 20});
  EXPECT_THROW(results.append(moreEntries), ResultsError);
  RunRecord flux = seriesRun(0.92);
  flux.samples = {};
  flux.samples.columns.assign(separateSampleColumns.begin(), separateSampleColumns.end());
  flux.samples.addRow(std::vector<double>(flux.samples.columns.size(), 1.0));
  EXPECT_THROW(results.append(flux), ResultsError);
  RunRecord overflow = seriesRun(0.5);
  // The bad number is the very last value, so a writer that put out rows as it went would already
  // have changed samples.csv. A number that is not finite gives invalid_argument, as in
  // appendNumber, and not ResultsError.
  overflow.samples.values.back() = INFINITY;
  EXPECT_THROW(results.append(overflow), std::invalid_argument);
  overflow = seriesRun(0.5);
  overflow.efficiency = NAN;
  EXPECT_THROW(results.append(overflow), std::invalid_argument);

  EXPECT_EQ(fileText(scratch / "samples.csv"), samples);
  EXPECT_EQ(fileText(scratch / "runs.csv"), runs);
  // Refused runs use up no number and leave the writer usable.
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

// A program killed during an append leaves some prefix of the bytes that the append
// would have added to samples.csv, then of those of runs.csv. Every such prefix must
// read as the whole runs before it, and the next append must number on from there
// and leave no stray row.
TEST(ResultsDirectory, AKilledAppendLeavesWholeRunsOnly) {
  // 0 covers the first append, where the headers are part of what may be torn; 2 covers an append
  // behind whole rows.
  for (int before : {0, 2}) {
    SCOPED_TRACE("runs before the kill: " + std::to_string(before));
    ScratchDirectory scratch;
    const auto full = scratch / "full";
    std::vector<RunRecord> runs;
    {
      ResultsDirectory results(full);
      for (int i = 0; i < before; ++i) {
        runs.push_back(seriesRun(0.9 - 0.1 * i));
        results.append(runs.back());
      }
    }
    const std::string samplesBefore = before ? fileText(full / "samples.csv") : "";
    const std::string runsBefore = before ? fileText(full / "runs.csv") : "";
    const std::string entriesBefore = before ? fileText(full / "entries.csv") : "";
    const RunRecord killed = seriesRun(0.33, 4);
    ResultsDirectory(full).append(killed);
    const std::string samplesAfter = fileText(full / "samples.csv");
    const std::string runsAfter = fileText(full / "runs.csv");
    const std::string entriesAfter = fileText(full / "entries.csv");

    struct Cut {
      std::string samples, runs, entries;
    };
    std::vector<Cut> cuts;
    // The full size is included: with all samples written but no row in runs.csv, the run still
    // does not count.
    for (std::size_t n = samplesBefore.size(); n <= samplesAfter.size(); ++n)
      cuts.push_back({samplesAfter.substr(0, n), runsBefore, entriesBefore});
    // The full size is left out here, as a complete row would make this a whole run. entries.csv
    // is taken as finished before the first byte of the row.
    for (std::size_t n = runsBefore.size(); n < runsAfter.size(); ++n)
      cuts.push_back({samplesAfter, runsAfter.substr(0, n), entriesAfter});

    int caseNumber = 0;
    for (const Cut& cut : cuts) {
      SCOPED_TRACE("cut " + std::to_string(caseNumber));
      const auto dir = scratch / ("cut" + std::to_string(caseNumber++));
      std::filesystem::create_directory(dir);
      writeText(dir / "samples.csv", cut.samples);
      writeText(dir / "runs.csv", cut.runs);
      if (!cut.entries.empty()) writeText(dir / "entries.csv", cut.entries);

      auto back = readResults(dir);  // reading mends nothing, and sees whole runs only
      ASSERT_EQ(back.size(), runs.size());
      for (std::size_t i = 0; i < runs.size(); ++i) expectSameRun(back[i], runs[i], static_cast<int>(i + 1));
      EXPECT_EQ(fileText(dir / "runs.csv"), cut.runs);

      // Opening for writing, unlike reading, cuts both files back to the last whole run, and the
      // two checks below see this before anything is appended.
      ResultsDirectory results(dir);
      EXPECT_EQ(fileText(dir / "samples.csv"), samplesBefore);
      EXPECT_EQ(fileText(dir / "runs.csv"), runsBefore);
      const RunRecord next = seriesRun(0.25, 3);
      // The number of the broken run is given out again: behind two whole runs, next becomes run
      // 3. Its resistance differs from that of the broken run, so leftovers would show in the
      // comparison.
      ASSERT_EQ(results.append(next), before + 1);
      back = readResults(dir);
      ASSERT_EQ(back.size(), runs.size() + 1);
      expectSameRun(back.back(), next, before + 1);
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

}  // namespace
}  // namespace edrive::record
