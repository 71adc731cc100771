#include "support/expect_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace edrive::testing {
namespace {

// The recording of a whole screen the numeric view's test compares with, and a
// screen that differs from it in one row, one that lacks its last rows and one
// with a row too many.
TEST(ExpectScreen, NamesOnlyTheRowsThatDiffer) {
  const std::string name = "results/numeric_view.txt";
  std::ifstream in(std::string(EDRIVE_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream stored;
  stored << in.rdbuf();
  const std::string same = stored.str();
  ASSERT_FALSE(same.empty());
  EXPECT_EQ(screenDifferences(same, name), "");

  std::vector<std::string> rows = screenRows(same);
  ASSERT_GE(rows.size(), 3u);
  std::string oneRow;
  for (std::size_t r = 0; r < rows.size(); ++r) oneRow += (r == 2 ? std::string("changed") : rows[r]) + "\n";
  const std::string diff = screenDifferences(oneRow, name);
  EXPECT_NE(diff.find("  row 3\n    recorded: |" + rows[2] + "|\n    shown:    |changed|\n"), std::string::npos) << diff;
  EXPECT_EQ(diff.find("row 1\n"), std::string::npos) << diff;
  EXPECT_EQ(diff.find("row 4\n"), std::string::npos) << diff;

  const std::string shorter = same.substr(0, same.find('\n') + 1);
  EXPECT_NE(screenDifferences(shorter, name).find("row 2\n    recorded: |" + rows[1] + "|\n    shown:    (none)"),
            std::string::npos);
  EXPECT_NE(screenDifferences(same + "extra\n", name).find("recorded: (none)\n    shown:    |extra|"), std::string::npos);
}

TEST(ExpectScreen, AMissingRecordingIsAFailureNotAnEmptyScreen) {
  EXPECT_EQ(screenDifferences("", "results/no_such_screen.txt"), "no recording results/no_such_screen.txt");
}

}  // namespace
}  // namespace edrive::testing
