// The exit question on F10 and the start-up before the first menu.

#include "shell/confirm_exit.h"

#include <gtest/gtest.h>

#include "support/program_rig.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"
#include "shell/main_loop.h"

namespace edrive {
namespace {

using testing::ProgramRig;

// A row of the 80-column text screen holding `utf8` and blanks.
std::string padded(const std::string& utf8) {
  // Blanks are counted by characters, not bytes, since a Cyrillic letter takes two bytes in UTF-8.
  // The text must not exceed 80 characters.
  return utf8 + std::string(80 - cp866::utf8Length(utf8), ' ');
}

TEST(ExitQuestion, F10InTheMenuAsksInARedWindow) {
  ProgramRig t(seriesProfile(), "F10");
  t.runMenu();
  // The two corners fix the window at rows 8 to 12 and columns 29 to 52.
  EXPECT_EQ(t.at(8, 29, 1), "╔");
  EXPECT_EQ(t.at(12, 52, 1), "╝");
  EXPECT_EQ(t.colourAt(8, 29), 4);
  EXPECT_EQ(t.at(9, 31, 20), "Выйти из программы ?");
  EXPECT_EQ(t.colourAt(9, 31), 15);
  EXPECT_EQ(t.at(10, 37, 7), "  Да   ");
  EXPECT_EQ(t.at(11, 37, 7), "  Нет  ");
  // Colour 2 marks the chosen line, so the question opens on "Да" and a plain Enter confirms it.
  EXPECT_EQ(t.colourAt(10, 37), 2);
}

// F4 and Down come first, so the question is asked from a menu already in use. Leaving must return
// to text mode and clear everything below the two usage lines.
TEST(ExitQuestion, YesLeavesTheTwoUsageLinesAndExitCodeZero) {
  struct Case {
    const ProgramProfile& profile;
    const char* example;
    const char* path;
  } cases[] = {
      {seriesProfile(), "Пример: TULEM-98 c:\\", "'c:\\' - путь к файлу TULEM.DAT ('e:\\' по умолчанию)."},
      {separateProfile(), "Пример: KASIN-98 c:\\", "'c:\\' - путь к файлу KASIN.DAT ('e:\\' по умолчанию)."},
  };
  for (const Case& c : cases) {
    ProgramRig t(c.profile, "F4 Down F10 Enter");
    t.runMenu();
    EXPECT_EQ(t.rig.exitCode, 0) << c.profile.drive.name;
    EXPECT_EQ(t.rig.screen.mode(), ScreenMode::Text80) << c.profile.drive.name;
    EXPECT_EQ(t.rig.row(1), padded(c.example)) << c.profile.drive.name;
    EXPECT_EQ(t.rig.row(2), padded(c.path)) << c.profile.drive.name;
    for (int row = 3; row <= 25; ++row) EXPECT_EQ(t.rig.row(row), padded("")) << "row " << row;
  }
}

TEST(ExitQuestion, NoOrEscGoesBackToTheMenuRedrawnAtOnce) {
  // Shift: one more pass of the waiting list, which then finds the redraw request.
  for (const char* keys : {"Down F10 Down Enter Shift", "Down F10 Esc Shift"}) {
    ProgramRig t(seriesProfile(), keys);
    t.runMenu();
    EXPECT_EQ(t.rig.screen.mode(), ScreenMode::Graphics) << keys;
    EXPECT_FALSE(t.program.ui.redrawPending) << keys;
    // Menu rows 9 and 12 run through columns 10 to 60 and so lay partly under the window; their
    // full text shows that the menu was drawn over it again.
    EXPECT_EQ(t.at(9, 10, 51), " 8.Сопротивление якорной цепи при пуске R3, Ом ....") << keys;
    EXPECT_EQ(t.at(12, 10, 51), "11.Момент холостого хода двигателя, Н*м ...........") << keys;
    // The list starts again on the menu item, which only Enter moves.
    EXPECT_EQ(t.colourAt(2, 10), 2) << keys;
  }
}

// The digits typed before the question are kept, so 12 followed by 3 is entered as 123.
TEST(ExitQuestion, DeclinedWhileANumberIsTypedTheTypingGoesOn) {
  ProgramRig t(seriesProfile(), "Enter 12 F10 Esc 3 Enter");
  t.runMenu();
  EXPECT_EQ(t.entry(1), 123);
}

TEST(StartUp, F10DuringTheTitleDoesNothingThenTheMenuComes) {
  HeadlessRig rig("F10 Space");
  DriveProgram program(rig.platform, seriesProfile());
  TraceWriter none;
  rig.run([&] { startDriveProgram(program, none); });
  EXPECT_EQ(rig.screen.mode(), ScreenMode::Graphics);
  EXPECT_EQ(rig.screen.textDump().find("Выйти из программы"), std::string::npos);
  EXPECT_NE(rig.screen.textDump().find("[ Tulem'98 ]"), std::string::npos);
  // The F10 pressed during the title opened no question, yet the key is switched on by the time
  // the menu stands.
  EXPECT_EQ(rig.platform.keys.state(10), KeyEvents::State::On);
}

TEST(StartUp, AfterTheTitleTheProgramsOwnScreenComesBeforeTheMenu) {
  TraceWriter none;
  // Two runs with separate rigs, because the screen is examined where the keys run out: Space
  // alone stops at the curve, and a further Esc goes on to the menu.
  HeadlessRig curve("Space");
  DriveProgram kasin(curve.platform, separateProfile());
  curve.run([&] { startDriveProgram(kasin, none); });
  EXPECT_NE(curve.screen.textDump().find("универсальная кривая"), std::string::npos);

  HeadlessRig menu("Space Esc");
  DriveProgram after(menu.platform, separateProfile());
  menu.run([&] { startDriveProgram(after, none); });
  EXPECT_NE(menu.screen.textDump().find("[ Kasin'98 ]"), std::string::npos);
}

}  // namespace
}  // namespace edrive
