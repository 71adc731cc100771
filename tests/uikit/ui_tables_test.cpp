/*
 * Checks the help and title tables of both programs as plain data, without drawing a screen. The
 * list of programs pairs each name with its profile, and the tests on fit walk that list, so a
 * failure message can say whose table is wrong. Help pages are first gathered from the three
 * places a profile keeps them. The remaining test compares the two profiles directly, pinning what
 * they share and where they differ.
 */
#include <gtest/gtest.h>

#include <string>

#include "separate/screens/separate_help_texts.h"
#include "series/screens/series_help_texts.h"
#include "uikit/number_field.h"

namespace edrive {
namespace {

struct Program {
  const char* name;
  const UiProfile& profile;
};

const Program programs[] = {{"tulem-98", seriesUiProfile()}, {"kasin-98", separateUiProfile()}};

// Copies the pages in the order general, knee point, after-run; an empty knee-point list adds
// nothing. By the sizes checked below, tulem-98 yields 3 + 1 + 1 = 5 pages and kasin-98 2 + 0 + 1
// = 3.
std::vector<HelpPage> allPages(const UiProfile& p) {
  std::vector<HelpPage> pages(p.generalHelp.begin(), p.generalHelp.end());
  pages.insert(pages.end(), p.kneePointHelp.begin(), p.kneePointHelp.end());
  pages.push_back(p.afterRunHelp);
  return pages;
}

TEST(UiTables, EveryShownRowFitsItsWindowAndItsTable) {
  for (const Program& program : programs) {
    for (const HelpPage& page : allPages(program.profile)) {
      const HelpTable& table = page.table;
      // Must stay an ASSERT: the loop below indexes rows up to count, so a count beyond the stored
      // rows would read out of range.
      ASSERT_LE(table.count, static_cast<int>(table.rows.size())) << program.name;
      // A title pushes the text down two rows: with top 1, it starts at row 2 untitled and at row
      // 4 titled.
      const int first = page.title.empty() ? page.top + 1 : page.top + 3;
      // The last row may lie on the bottom frame line (the continuation bar).
      EXPECT_LE(first + table.count, page.bottom) << program.name << " page at " << page.left;
      for (int i = 0; i < table.count; ++i) {
        const HelpRow& row = table.rows[static_cast<std::size_t>(i)];
        EXPECT_LE(row.text.size(), 69u) << program.name << " row " << i + 1;
        // Text starts two columns right of the frame's left edge: 69 characters with left 5 fill
        // columns 7 to 75, so right must be at least 75.
        EXPECT_LE(page.left + 2 + static_cast<int>(row.text.size()) - 1, page.right)
            << program.name << " row " << i + 1 << " runs into the frame";
        EXPECT_GE(row.colour, 0);
        EXPECT_LE(row.colour, 15);
      }
    }
  }
}

TEST(UiTables, ProgramsDifferOnlyWhereTheirScreensDo) {
  const UiProfile& series = seriesUiProfile();
  const UiProfile& separate = separateUiProfile();
  EXPECT_EQ(series.generalHelp.size(), 3u);
  EXPECT_EQ(separate.generalHelp.size(), 2u);
  EXPECT_EQ(series.kneePointHelp.size(), 1u);
  EXPECT_TRUE(separate.kneePointHelp.empty());
  // The notes are the same stored rows; kasin-98 shows one fewer, no continuation bar.
  EXPECT_EQ(series.generalHelp[1].table.count, 22);
  EXPECT_EQ(separate.generalHelp[1].table.count, 21);
  // Equal data pointers mean shared storage, so editing a note changes it in both programs; only
  // count differs.
  EXPECT_EQ(series.generalHelp[1].table.rows.data(), separate.generalHelp[1].table.rows.data());
  EXPECT_EQ(series.afterRunHelp.table.count, 12);
  EXPECT_TRUE(series.numberFieldKeysOff.empty());
  EXPECT_EQ(std::vector<int>(separate.numberFieldKeysOff.begin(), separate.numberFieldKeysOff.end()),
            (std::vector<int>{1, 2, 3, 4, 6, 10}));
  EXPECT_TRUE(series.starBorder);
  EXPECT_FALSE(separate.starBorder);
  // The about pages share all but their two first rows.
  const HelpTable& a = series.generalHelp[0].table;
  const HelpTable& b = separate.generalHelp[0].table;
  ASSERT_EQ(a.count, 22);
  ASSERT_EQ(b.count, 22);
  // The comparison must be false for the first two rows and true from the third on, so
  // accidentally equal headings fail too.
  for (int i = 0; i < 22; ++i)
    EXPECT_EQ(a.rows[static_cast<std::size_t>(i)].text == b.rows[static_cast<std::size_t>(i)].text, i >= 2)
        << "about row " << i + 1;
  // The arrows of the about page are the glyph bytes 0x18 and 0x19.
  EXPECT_EQ(a.rows[4].text[2], 0x18);
  EXPECT_EQ(a.rows[4].text[7], 0x19);
}

TEST(UiTables, TitleTextsFitTheFortyColumnScreen) {
  for (const Program& program : programs) {
    ASSERT_EQ(program.profile.titleLines.size(), 8u) << program.name;
    for (const TitleLine& line : program.profile.titleLines) {
      // Text from column 5 may have at most 35 characters, ending at column 39 and leaving column
      // 40 to the star border.
      EXPECT_LE(5 + static_cast<int>(line.text.size()) - 1, 39) << program.name << " row " << line.row;
      // Rows 1 and 23 carry the border's horizontal edges, so title lines stay between them.
      EXPECT_GE(line.row, 2);
      EXPECT_LE(line.row, 22);
    }
  }
}

}  // namespace
}  // namespace edrive
