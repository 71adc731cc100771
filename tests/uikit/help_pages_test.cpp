#include <gtest/gtest.h>

#include <string>

#include "separate/screens/separate_help_texts.h"
#include "series/screens/series_help_texts.h"
#include "uikit/help_handlers.h"
#include "uikit/help_pager.h"
#include "support/expect_screen.h"
#include "ui_screen.h"

namespace edrive {
namespace {

using testing::expectScreen;
using uitest::UiScreen;

// A key for the next page is scripted with "~2": the help looks for a key right
// after a page's wait, and a press without a delay would land there, before the
// next page waits (a key already waiting does not end a wait). With the delay it
// comes at the next page's wait, as a user's would.

// The whole screen after the help handler ran on a blank graphics screen with
// these keys, compared with a golden text dump: the help pages are text whose
// every character matters, the structural drawing of tulem-98 most of all.
TEST(HelpPages, WholeScreensMatchTheGoldenDumps) {
  struct Case {
    const char* golden;
    const UiProfile& profile;
    void (*handler)(UiContext&, const UiProfile&);
    const char* keys;
    bool returns;  // false: the help still waits on that page
  };
  const Case cases[] = {
      {"tulem_general_help_1.txt", seriesUiProfile(), showGeneralHelp, "", false},
      {"tulem_general_help_2.txt", seriesUiProfile(), showGeneralHelp, "Space", false},
      {"tulem_general_help_3.txt", seriesUiProfile(), showGeneralHelp, "Space ~2 Space", false},
      {"tulem_general_help_3.txt", seriesUiProfile(), showGeneralHelp, "Space ~2 Space ~2 Space", true},
      {"kasin_general_help_1.txt", separateUiProfile(), showGeneralHelp, "", false},
      {"kasin_general_help_2.txt", separateUiProfile(), showGeneralHelp, "x", false},
      {"kasin_general_help_2.txt", separateUiProfile(), showGeneralHelp, "x ~2 x", true},
      {"tulem_knee_point_help.txt", seriesUiProfile(), showKneePointHelp, "", false},
      {"after_run_help.txt", seriesUiProfile(), showAfterRunHelp, "Enter", true},
      {"after_run_help.txt", separateUiProfile(), showAfterRunHelp, "Enter", true},
  };
  for (const Case& c : cases) {
    UiScreen s(c.keys);
    const bool returned = s.rig.run([&] { c.handler(s.ui, c.profile); });
    EXPECT_EQ(returned, c.returns) << c.golden << " keys \"" << c.keys << "\"";
    EXPECT_EQ(s.ui.redrawPending, c.returns) << c.golden << " keys \"" << c.keys << "\"";
    expectScreen(s.rig, std::string("uikit/") + c.golden, std::string("keys \"") + c.keys + "\"");
  }
}

TEST(HelpPages, EscAfterAPageEndsTheGeneralHelpAndAnyOtherKeyGoesOn) {
  struct Case {
    const char* keys;
    const UiProfile& profile;
    const char* lastPage;
  };
  const Case cases[] = {
      {"Esc", seriesUiProfile(), "tulem_general_help_1.txt"},
      {"Space ~2 Esc", seriesUiProfile(), "tulem_general_help_2.txt"},
      {"Esc", separateUiProfile(), "kasin_general_help_1.txt"},
      {"Shift Esc", seriesUiProfile(), "tulem_general_help_1.txt"},
  };
  for (const Case& c : cases) {
    UiScreen s(c.keys);
    EXPECT_TRUE(s.rig.run([&] { showGeneralHelp(s.ui, c.profile); })) << c.keys;
    EXPECT_TRUE(s.ui.redrawPending) << c.keys;
    expectScreen(s.rig, std::string("uikit/") + c.lastPage, c.keys);
  }
}

TEST(HelpPages, ShiftEndsThePageWaitButTheHelpWaitsForARealKeyToDecide) {
  UiScreen s("Shift");
  EXPECT_FALSE(s.rig.run([&] { showGeneralHelp(s.ui, seriesUiProfile()); }));
  expectScreen(s.rig, "uikit/tulem_general_help_1.txt");
  EXPECT_FALSE(s.ui.redrawPending);
}

TEST(HelpPages, GeneralHelpLeavesItsFiveKeysOffAndTheExitQuestionTrappable) {
  UiScreen s("F10 Space Esc");
  auto& keys = s.rig.platform.keys;
  int exitQuestions = 0;
  for (int n = 1; n <= 10; ++n) {
    keys.bindKey(n, [&, n] { exitQuestions += n == 10; });
    keys.enableKey(n);
  }
  EXPECT_TRUE(s.rig.run([&] { showGeneralHelp(s.ui, seriesUiProfile()); }));
  EXPECT_EQ(exitQuestions, 1);
  // F10 ended page 1's wait; Space went on to page 2, Esc ended the help there.
  expectScreen(s.rig, "uikit/tulem_general_help_2.txt");
  for (int n : {1, 2, 3, 4, 6}) EXPECT_EQ(keys.state(n), KeyEvents::State::Off) << "F" << n;
  for (int n : {5, 7, 8, 9, 10}) EXPECT_EQ(keys.state(n), KeyEvents::State::On) << "F" << n;
}

TEST(HelpPages, KneePointHelpSwitchesF1OnAgainAndLeavesTheKeyInTheBuffer) {
  UiScreen s("x");
  auto& keys = s.rig.platform.keys;
  keys.enableKey(1);
  EXPECT_TRUE(s.rig.run([&] { showKneePointHelp(s.ui, seriesUiProfile()); }));
  EXPECT_TRUE(s.ui.redrawPending);
  EXPECT_EQ(keys.state(1), KeyEvents::State::On);
  EXPECT_EQ(s.rig.platform.text.readKey(), asciiText("x"));
}

TEST(HelpPages, AfterRunHelpLeavesTheResultViewKeysOff) {
  UiScreen s("Enter");
  auto& keys = s.rig.platform.keys;
  for (int n = 1; n <= 10; ++n) keys.enableKey(n);
  EXPECT_TRUE(s.rig.run([&] { showAfterRunHelp(s.ui, separateUiProfile()); }));
  for (int n : {1, 5, 6, 7, 8, 9}) EXPECT_EQ(keys.state(n), KeyEvents::State::Off) << "F" << n;
  for (int n : {2, 3, 4, 10}) EXPECT_EQ(keys.state(n), KeyEvents::State::On) << "F" << n;
}

TEST(HelpPages, ColoursOfFrameTitleAndRows) {
  UiScreen s("");
  s.rig.run([&] { showGeneralHelp(s.ui, seriesUiProfile()); });
  EXPECT_EQ(s.colour(2, 4), 5);     // frame
  EXPECT_EQ(s.colour(4, 30), 15);   // "О программе Tulem'98"
  EXPECT_EQ(s.colour(6, 9), 7);     // row 1 of the about table
  EXPECT_EQ(s.colour(27, 6), 5);    // the continuation bar on the bottom frame line
  EXPECT_EQ(s.colour(27, 30), 5);
  EXPECT_EQ(s.rig.platform.text.colour(), 15);

  UiScreen drawing("Space ~2 Space");
  drawing.rig.run([&] { showGeneralHelp(drawing.ui, seriesUiProfile()); });
  EXPECT_EQ(drawing.colour(12, 24), 15);  // "Структурная схема системы MK-ДПВ"
  EXPECT_EQ(drawing.colour(18, 8), 7);    // the drawing
}

TEST(HelpPages, TitlesStandCentredWithHalvesToTheEvenColumn) {
  struct Case {
    int left, right, length, expected;
  };
  const Case cases[] = {
      {4, 76, 20, 30},   // "О программе Tulem'98"
      {4, 76, 27, 26},   // "Пояснения к вводимым данным": 26.5
      {15, 60, 13, 31},  // "После расчета"
      {4, 76, 25, 28},   // 27.5
      {4, 76, 29, 26},   // 25.5
      {10, 11, 0, 10},   // 10.5
  };
  for (const Case& c : cases)
    EXPECT_EQ(helpTitleColumn(c.left, c.right, c.length), c.expected)
        << c.left << ", " << c.right << ", length " << c.length;
  UiScreen s("Space");
  s.rig.run([&] { showGeneralHelp(s.ui, seriesUiProfile()); });
  EXPECT_EQ(s.cells(4, 26, 27), "Пояснения к вводимым данным");
}

TEST(HelpPages, PagerShowsOnlyTheCountedRowsAndReturnsOne) {
  const HelpRow rows[] = {{7, "первая"_cp}, {12, "вторая"_cp}, {7, "третья"_cp}};
  UiScreen s("q");
  int result = 0;
  s.rig.run([&] { result = helpPager(s.ui, 20, 3, 50, 9, "Заголовок"_cp, HelpTable{2, rows}); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s.cells(5, 30, 9), "Заголовок");  // 30.5 to the even 30
  EXPECT_EQ(s.cells(7, 22, 6), "первая");
  EXPECT_EQ(s.cells(8, 22, 6), "вторая");
  EXPECT_EQ(s.colour(8, 22), 12);
  EXPECT_EQ(s.cells(9, 22, 6), "══════");  // the bottom line, no third row
  EXPECT_EQ(s.rig.platform.text.readKey(), asciiText("q"));

  UiScreen untitled("q");
  untitled.rig.run([&] { helpPager(untitled.ui, 20, 3, 50, 9, {}, HelpTable{3, rows}); });
  EXPECT_EQ(untitled.cells(5, 22, 6), "первая");
  EXPECT_EQ(untitled.cells(7, 22, 6), "третья");
}

}  // namespace
}  // namespace edrive
