#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "plot/measured_series.h"
#include "plot/plot_files.h"
#include "plot/plot_run.h"
#include "record/results_directory.h"
#include "record/results_error.h"
#include "record/runs_table.h"
#include "support/run_fixtures.h"
#include "record/scratch_directory.h"

namespace edrive::plot {
namespace {

using testing::fileText;
using testing::ScratchDirectory;
using testing::writeText;

const std::filesystem::path fixtures = std::filesystem::path(EDRIVE_TEST_DATA) / "record";

TEST(PlotInput, RunsOfSeveralDirectoriesAreNumberedApart) {
  auto runs = loadRuns({fixtures / "three-runs", fixtures / "separate-runs" / "runs.csv"});
  ASSERT_EQ(runs.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(runs[i].number, i + 1);
  EXPECT_EQ(runs[2].origin, (fixtures / "three-runs").string() + "/3");
  EXPECT_EQ(runs[4].origin, (fixtures / "separate-runs").string() + "/2");
  EXPECT_EQ(runs[4].record.program, "kasin-98");
  EXPECT_EQ(runs[4].record.samples.columnIndex("F"), 8u);
  EXPECT_THROW(loadRuns({fixtures / "no-such-directory"}), record::ResultsError);
}

// What a plot reads of a directory is bounded whatever the files hold: an entry's
// label, unit and text are cut to a length a page can show, and a runs.csv whose
// header runs on past any runs table's is refused from its first bytes.
TEST(PlotInput, LongLabelsAreCutAndAnOverlongHeaderIsRefused) {
  ScratchDirectory scratch;
  for (const char* name : {"runs.csv", "samples.csv"})
    std::filesystem::copy_file(fixtures / "three-runs" / name, scratch / name);
  const std::string longText(100000, 'x');
  writeText(scratch / "entries.csv", "entry,name,label,unit,text\r\n1,ratedSpeed," + longText + "," + longText +
                                         ",\"" + std::string(50000, ',') + "\"\r\n6,startResistance1,R1,Ω," +
                                         longText + "Д\r\n");
  const auto runs = loadRuns({scratch.path()});
  ASSERT_EQ(runs.size(), 3u);
  for (const record::ParameterEntry& e : runs[1].record.entries) {
    for (const std::string* text : {&e.label, &e.unit, &e.text}) {
      EXPECT_LE(text->size(), record::maxEntryTextBytes) << e.name;
      if (text->size() > 10) {
        EXPECT_EQ(text->substr(text->size() - 3), "…") << e.name;
      }
    }
  }
  EXPECT_EQ(runs[1].record.entries[2].label, "R1");
  EXPECT_EQ(runs[1].record.entries[2].unit, "Ω");
  PlotInput input;
  input.runs = runs;
  writeReport(input, scratch / "report.pdf");
  EXPECT_EQ(fileText(scratch / "report.pdf").substr(0, 5), "%PDF-");

  struct Case {
    const char* what;
    std::string runsCsv;
  } cases[] = {
      {"a header without a line end", std::string(3u << 20, 'x')},
      {"a header with one", "run,program,stamp," + std::string(2u << 20, 'x') + ",outcome\r\n"},
  };
  for (const Case& c : cases) {
    writeText(scratch / "runs.csv", c.runsCsv);
    try {
      loadRuns({scratch.path()});
      ADD_FAILURE() << c.what << ": read";
    } catch (const record::ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find("runs.csv: a header longer than 1 MiB"), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(PlotInput, MeasuredRecordsWithCommasOrSemicolons) {
  MeasuredSeries m = readMeasured(fixtures / "measured-semicolons.csv");
  EXPECT_EQ(m.name, "measured-semicolons.csv");
  EXPECT_EQ(m.samples.columns, (std::vector<std::string>{"t_s", "W2_rad_s", "I_A"}));
  ASSERT_EQ(m.samples.rowCount(), 4u);
  EXPECT_EQ(m.samples.row(1)[0], 0.05);
  EXPECT_TRUE(std::isnan(m.samples.row(1)[1]));  // an empty cell is a gap
  EXPECT_EQ(m.samples.row(1)[2], 280.5);

  ScratchDirectory scratch;
  struct Case {
    const char* text;
    const char* error;  // empty: read
  } cases[] = {
      {"t_s,M_Nm\n0,1\n0.5,2", ""},  // the last line may lack its line end
      {"\xEF\xBB\xBFt_s,M_Nm\r\n0,1\r\n", ""},
      {"time,I_A\n0,1\n", "no column t_s"},
      {"t_s,U_V\n0,1\n", "none of the columns"},
      {"t_s,I_A\n0,1\n0.1,x\n", "line 3: not a number: x"},
      {"t_s,I_A\n0,1\n0.1\n", "line 3: not as many cells"},
      {"t_s,I_A\n,1\n", "line 2: no time"},
  };
  for (const Case& c : cases) {
    writeText(scratch / "m.csv", c.text);
    if (*c.error == 0) {
      EXPECT_EQ(readMeasured(scratch / "m.csv").samples.rowCount(), 2u - (c.text[0] == '\xEF')) << c.text;
      continue;
    }
    try {
      readMeasured(scratch / "m.csv");
      ADD_FAILURE() << c.text;
    } catch (const record::ResultsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(PlotFiles, ADirectoryGetsItsPlotsAndReport) {
  ScratchDirectory scratch;
  {
    record::ResultsDirectory results(scratch.path());
    results.append(testing::seriesRun(0.92));
    results.append(testing::seriesRun(0.5));
  }
  writeDirectoryPlots(scratch.path());
  EXPECT_EQ(fileText(scratch / "plot.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(fileText(scratch / "plot.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(fileText(scratch / "report.pdf").substr(0, 5), "%PDF-");
  std::size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(scratch.path())) {
    ++files;
    EXPECT_EQ(f.path().extension().string() == ".tmp", false) << f.path();
  }
  EXPECT_EQ(files, 6u);  // the three tables and the three drawings

  EXPECT_THROW(writePlot({}, scratch / "missing" / "p.svg", PlotFormat::svg), record::ResultsError);
}

// A results directory that others may write to can hold links planted where a plot's
// temporary file would go (once OUT.<pid>.tmp) or at the plot itself: the plot is
// written as a file of its own, and what the links point at stays as it was.
TEST(PlotFiles, LinksPlantedBesideAPlotRedirectNothing) {
  ScratchDirectory scratch;
  {
    record::ResultsDirectory results(scratch.path());
    results.append(testing::seriesRun(0.92));
  }
  writeText(scratch / "target", "precious\n");
  for (const char* name : {"plot.svg", "plot.pdf", "report.pdf"}) {
    std::filesystem::create_symlink(scratch / "target", scratch / (std::string(name) + "." + std::to_string(::getpid()) + ".tmp"));
  }
  std::filesystem::create_symlink(scratch / "target", scratch / "plot.svg");
  writeDirectoryPlots(scratch.path());
  EXPECT_EQ(fileText(scratch / "target"), "precious\n");
  EXPECT_FALSE(std::filesystem::is_symlink(scratch / "plot.svg"));
  EXPECT_EQ(fileText(scratch / "plot.svg").substr(0, 5), "<?xml");
  std::size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(scratch.path())) files += !f.is_symlink();
  EXPECT_EQ(files, 7u);  // the three tables, the three drawings and the target
}

}  // namespace
}  // namespace edrive::plot
