#include <gtest/gtest.h>

#include <string>

#include "separate/screens/separate_help_texts.h"
#include "series/screens/series_help_texts.h"
#include "uikit/title_screen.h"
#include "ui_screen.h"

namespace edrive {
namespace {

using uitest::UiScreen;

// The 40-column rows of the title texts, from column 1.
const std::pair<int, const char*> seriesTitle[] = {
    {5, "               TULEM'98"},
    {6, "              __________"},
    {8, "    Программа расчета и построения"},
    {10, "    графиков переходных  процессов"},
    {12, "    в электроприводе с  двигателем"},
    {14, "    последовательного  возбуждения"},
    {20, "        Нажмите любую  клавишу"},
    {21, "       ________________________"},
};

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string middle(const std::string& utf8Row) {
  // Columns 2…39 of a 40-column row: what lies inside the star border.
  std::string out;
  std::size_t i = 0;
  for (int column = 1; i < utf8Row.size(); ++column) {
    std::size_t len = 1;
    const auto b = static_cast<unsigned char>(utf8Row[i]);
    if (b >= 0xF0) len = 4; else if (b >= 0xE0) len = 3; else if (b >= 0xC0) len = 2;
    if (column >= 2 && column <= 39) out += utf8Row.substr(i, len);
    i += len;
  }
  return out;
}

TEST(TitleScreen, SeriesTitleRunsItsStarBorderUntilAKey) {
  // Safe points: the flush, a poll, an idle, then five frames, a poll that sees only
  // Shift, an idle where the script is used up: the screen shows the fifth frame.
  UiScreen s("~4 Shift");
  EXPECT_FALSE(s.rig.run([&] { showTitleScreen(s.ui, seriesUiProfile()); }));
  EXPECT_EQ(s.rig.screen.mode(), ScreenMode::Text40);
  for (const auto& [row, text] : seriesTitle) {
    EXPECT_EQ(trimmed(" " + middle(s.rig.row(row))), text) << "row " << row;
    EXPECT_EQ(s.colour(row, 20), 7) << "row " << row;
  }

  // Frame 5: row 1 from the pattern's fifth character, row 23 from its first,
  // column 40 stars where r mod 5 = 1, column 1 where (24 - r) mod 5 = 1.
  EXPECT_EQ(s.rig.row(1), " *    *    *    *    *    *    *    *   ");
  EXPECT_EQ(s.rig.row(23), "*    *    *    *    *    *    *    *    ");
  for (int r = 2; r <= 22; ++r) {
    EXPECT_EQ(s.cells(r, 40, 1), r % 5 == 1 ? "*" : " ") << "column 40, row " << r;
    EXPECT_EQ(s.cells(r, 1, 1), (24 - r) % 5 == 1 ? "*" : " ") << "column 1, row " << r;
  }
  EXPECT_EQ(s.colour(1, 2), 4);
  EXPECT_EQ(s.colour(6, 40), 4);
  EXPECT_EQ(s.rig.row(24), std::string(40, ' '));
}

TEST(TitleScreen, StarFramesArePacedByTheDisplayInWholeCycles) {
  UiScreen one("~4 Shift");
  one.rig.run([&] { showTitleScreen(one.ui, seriesUiProfile()); });
  UiScreen two("~4 Shift ~2 Shift");
  two.rig.run([&] { showTitleScreen(two.ui, seriesUiProfile()); });
  const long perCycle = one.rig.backend.frames();
  EXPECT_GT(perCycle, 0);
  EXPECT_EQ(perCycle % 5, 0);
  EXPECT_EQ(two.rig.backend.frames(), 2 * perCycle);
}

TEST(TitleScreen, AKeyEndsItInEightyColumnTextWithF10OnAndTheKeyTaken) {
  for (const UiProfile* profile : {&seriesUiProfile(), &separateUiProfile()}) {
    UiScreen s("x");
    auto& keys = s.rig.platform.keys;
    int exitQuestions = 0;
    keys.bindKey(10, [&] { ++exitQuestions; });
    keys.enableKey(10);
    s.rig.platform.text.setColour(12);
    EXPECT_TRUE(s.rig.run([&] { showTitleScreen(s.ui, *profile); }));
    EXPECT_EQ(s.rig.screen.mode(), ScreenMode::Text80);
    EXPECT_EQ(s.rig.platform.text.colour(), 7);
    EXPECT_EQ(keys.state(10), KeyEvents::State::On);
    EXPECT_TRUE(s.rig.platform.text.readKey().empty());
    EXPECT_EQ(exitQuestions, 0);
  }
}

TEST(TitleScreen, F10DuringTheTitleNeverOpensTheExitQuestion) {
  UiScreen s("F10");
  auto& keys = s.rig.platform.keys;
  int exitQuestions = 0;
  keys.bindKey(10, [&] { ++exitQuestions; });
  keys.enableKey(10);
  EXPECT_TRUE(s.rig.run([&] { showTitleScreen(s.ui, seriesUiProfile()); }));
  EXPECT_EQ(exitQuestions, 0);
  // While off, F10 reaches the keyboard as an extended key: a key like any other.
  EXPECT_EQ(s.rig.screen.mode(), ScreenMode::Text80);
  EXPECT_EQ(keys.state(10), KeyEvents::State::On);
}

TEST(TitleScreen, SeparateTitleWaitsWithoutStars) {
  UiScreen s("");
  EXPECT_FALSE(s.rig.run([&] { showTitleScreen(s.ui, separateUiProfile()); }));
  EXPECT_EQ(s.rig.screen.mode(), ScreenMode::Text40);
  EXPECT_EQ(trimmed(s.rig.row(5)), "               KASIN'98");
  EXPECT_EQ(trimmed(s.rig.row(14)), "       независимого возбуждения");
  EXPECT_EQ(trimmed(s.rig.row(8)), "    Программа расчета и построения");
  EXPECT_EQ(trimmed(s.rig.row(1)), "");
  EXPECT_EQ(trimmed(s.rig.row(23)), "");
  EXPECT_EQ(s.rig.backend.frames(), 0);
}

}  // namespace
}  // namespace edrive
