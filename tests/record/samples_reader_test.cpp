/*
 * Checks that reading a samples file row by row through callbacks gives the same tables as parsing
 * its whole text. Three runs are stored through ResultsDirectory, the text is cut at its end by a
 * few bytes, and both readers take the same cut text. An "x" put into the text must raise
 * ResultsError, while an absent file gives no runs.
 */
#include "record/samples_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "record/results_directory.h"
#include "record/results_error.h"
#include "record/samples_table.h"
#include "support/run_fixtures.h"
#include "scratch_directory.h"

namespace edrive::record {
namespace {

using testing::fileText;
using testing::ScratchDirectory;
using testing::seriesRun;
using testing::writeText;

std::map<int, SampleRows> readRowByRow(const std::filesystem::path& file) {
  std::map<int, SampleRows> runs;
  std::vector<std::string> columns;
  readSampleRows(
      file, [&](const std::vector<std::string>& c) { columns = c; },
      [&](int number, std::span<const double> row) {
        // The first row of a run creates its table. The columns are copied in at each row, so the
        // column callback has to come before the rows.
        SampleRows& t = runs[number];
        t.columns = columns;
        t.addRow(row);
      });
  return runs;
}

// Read in pieces of a MiB, a file of some MiB reads as the whole text does: rows
// across the pieces' edges, and a last row without its line end (whole, or torn).
TEST(SampleRows, ReadRowByRowAsTheWholeTextReads) {
  ScratchDirectory scratch;
  {
    ResultsDirectory results(scratch.path());
    for (int k = 0; k < 3; ++k) results.append(seriesRun(0.5 + 0.1 * k, 9000 + k));
  }
  const std::string text = fileText(scratch / "samples.csv");
  ASSERT_GT(text.size(), 2u << 20);
  for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{7}}) {
    SCOPED_TRACE("bytes cut from the end: " + std::to_string(cut));
    const std::string kept = text.substr(0, text.size() - cut);
    writeText(scratch / "cut.csv", kept);
    const SamplesFile whole = parseSamplesFile(kept, "cut.csv");
    const auto rows = readRowByRow(scratch / "cut.csv");
    // The sizes are compared first because the loop below would not notice a run that only the row
    // reader found.
    ASSERT_EQ(rows.size(), whole.runs.size());
    for (const auto& [number, table] : whole.runs) {
      EXPECT_EQ(rows.at(number).columns, table.columns);
      EXPECT_EQ(rows.at(number).values, table.values) << number;
    }
  }
  writeText(scratch / "bad.csv", text.substr(0, 2500000) + "x" + text.substr(2500000));
  EXPECT_THROW(readRowByRow(scratch / "bad.csv"), ResultsError);
  EXPECT_TRUE(readRowByRow(scratch / "missing.csv").empty());
}

}  // namespace
}  // namespace edrive::record
