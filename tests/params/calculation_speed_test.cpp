// F6, the calculation-speed window of both programs: speed levels with each
// program's delay table, the two stop conditions and how the window closes.

#include <gtest/gtest.h>

#include <string>

#include "params/calculation_speed.h"
#include "support/program_rig.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"

namespace edrive {
namespace {

using testing::ProgramRig;


// Building the rig plays no keys; runMenu() does. Tests can therefore change the run settings in
// between, and the window opens on the changed values.
struct Rig : ProgramRig {
  Rig(const ProgramProfile& profile, const std::string& keys)
      : ProgramRig(profile, keys) {}
  const RunSettings& run() const { return program.core.run; }
};

TEST(CalculationSpeed, WindowShowsLevelsStopValuesAndMarksThePresentLevel) {
  // The keys end with the window still open, so the checks read it from the screen. Its frame runs
  // from row 7, column 18 to row 15, column 61. The level was set to 2, so the marked line is row
  // 10, and both stop values stand right-aligned in nine cells with three decimals.
  Rig t(seriesProfile(), "F6");
  t.program.core.run.speedLevel = 2;
  t.program.core.run.stopPath = 12.5;
  t.program.core.run.stopTime = -3.25;
  t.runMenu();
  EXPECT_EQ(t.at(7, 18, 1), "╔");
  EXPECT_EQ(t.colourAt(7, 18), 5);
  EXPECT_EQ(t.at(15, 61, 1), "╝");
  EXPECT_EQ(t.at(8, 31, 16), "Скорость расчета");
  EXPECT_EQ(t.at(9, 20, 9), " высокая ");
  EXPECT_EQ(t.at(10, 20, 9), " средняя ");
  EXPECT_EQ(t.at(11, 20, 9), " низкая  ");
  EXPECT_EQ(t.at(12, 20, 40), std::string(40, '-'));
  EXPECT_EQ(t.at(13, 20, 27), " Остановить расчет при L = ");
  EXPECT_EQ(t.at(14, 20, 27), " Остановить расчет при t = ");
  EXPECT_EQ(t.at(13, 49, 9), "   12.500");
  EXPECT_EQ(t.at(14, 49, 9), "   -3.250");
  EXPECT_EQ(t.at(15, 32, 15), "[ Esc - выход ]");
  EXPECT_EQ(t.colourAt(15, 32), 5);
  EXPECT_EQ(t.colourAt(10, 20), 2);
}

TEST(CalculationSpeed, LevelSetsTheDelayOfTheProgramsOwnTable) {
  // The cursor starts on level 1 and wraps round. Up Up Up goes to the time stop, then the path
  // stop, then over the rule to level 3. In these cases the two programs' tables differ at level
  // 2: 300 against 500.
  struct Case {
    const ProgramProfile& profile;
    std::string keys;
    int level;
    long delay;
  } cases[] = {
      {seriesProfile(), "F6 Enter", 1, 0},
      {seriesProfile(), "F6 Down Enter", 2, 300},
      {seriesProfile(), "F6 Down Down Enter", 3, 30000},
      {separateProfile(), "F6 Down Enter", 2, 500},
      {separateProfile(), "F6 Up Up Up Enter", 3, 30000},  // upwards past the stop items and the rule
      {separateProfile(), "F6 Down Down Enter", 3, 30000},
  };
  for (const Case& c : cases) {
    Rig t(c.profile, c.keys);
    t.runMenu();
    EXPECT_EQ(t.run().speedLevel, c.level) << c.profile.drive.name << ": " << c.keys;
    EXPECT_EQ(t.run().stepDelay, c.delay) << c.profile.drive.name << ": " << c.keys;
  }
}

TEST(CalculationSpeed, EscKeepsTheLevelAndTakesItsDelayAfresh) {
  Rig t(separateProfile(), "F6 Down Down Esc");
  t.program.core.run.speedLevel = 2;
  // A delay that does not belong to level 2, so the 500 checked below can only come from the
  // table. The cursor stood on level 3 when Esc was pressed, and that choice is dropped.
  t.program.core.run.stepDelay = 0;
  t.runMenu();
  EXPECT_EQ(t.run().speedLevel, 2);
  EXPECT_EQ(t.run().stepDelay, 500);
}

TEST(CalculationSpeed, ClosingRedrawsTheScreenBelowAndSwitchesF6OnAgain) {
  Rig t(seriesProfile(), "F6 Esc");
  t.runMenu();
  // The menu was drawn afresh: the window's rows show menu lines again.
  EXPECT_EQ(t.at(9, 10, 51), " 8.Сопротивление якорной цепи при пуске R3, Ом ....");
  EXPECT_EQ(t.at(15, 10, 51), "14.Постоянная времени упругого элемента, с ........");
  EXPECT_EQ(t.rig.platform.keys.state(6), KeyEvents::State::On);
}

TEST(CalculationSpeed, TypingAStopValueArmsItAndTheWindowStaysOpen) {
  // Both stop values start at 0, so the first case shows that typing the same value again still
  // arms the stop. Extra digits are dropped, not rounded: 1234567 becomes 12345, and 1.23456
  // becomes 1.234, where rounding would give 1.235.
  struct Case {
    std::string keys;
    double path, time;
    bool pathArmed, timeArmed;
    std::string pathShown, timeShown;
  } cases[] = {
      {"Down Down Down Enter 0 Enter", 0, 0, true, false, "    0.000", "    0.000"},
      {"Down Down Down Down Enter -9999.999 Enter", 0, -9999.999, false, true, "    0.000",
       "-9999.999"},
      // Only five digits before the point and three after it can be typed.
      {"Up Up Enter 1234567 Enter", 12345, 0, true, false, "12345.000", "    0.000"},
      {"Up Up Enter 1.23456 Enter", 1.234, 0, true, false, "    1.234", "    0.000"},
      // Esc in the field keeps the value, and arms it all the same.
      {"Up Enter 5 Esc", 0, 0, false, true, "    0.000", "    0.000"},
  };
  for (const Case& c : cases) {
    Rig t(seriesProfile(), "F6 " + c.keys);
    t.runMenu();
    EXPECT_EQ(t.run().stopPath, c.path) << c.keys;
    EXPECT_EQ(t.run().stopTime, c.time) << c.keys;
    EXPECT_EQ(t.run().stopPathArmed, c.pathArmed) << c.keys;
    EXPECT_EQ(t.run().stopTimeArmed, c.timeArmed) << c.keys;
    // Drawn again, open, with the mark on the speed level.
    EXPECT_EQ(t.at(8, 31, 16), "Скорость расчета") << c.keys;
    // The label ends in column 46 and the value begins in column 49; the two cells between them
    // must be blank again after the field closes.
    EXPECT_EQ(t.at(13, 47, 2), "  ") << c.keys;
    EXPECT_EQ(t.at(13, 49, 9), c.pathShown) << c.keys;
    EXPECT_EQ(t.at(14, 49, 9), c.timeShown) << c.keys;
    EXPECT_EQ(t.colourAt(9, 20), 2) << c.keys;
    // Closing the window asks for a redraw, so a pending one here would mean that it had closed.
    EXPECT_FALSE(t.program.ui.redrawPending) << c.keys;
  }
}

TEST(CalculationSpeed, OnlyALevelOrEscClosesTheWindow) {
  // After each value the cursor is back on the speed level. That is why a single Up reaches the
  // time stop after the path was typed; from the path line it would have gone to level 3, and
  // Enter would have closed the window.
  Rig t(seriesProfile(), "F6 Up Up Enter 7 Enter Up Enter 3 Enter Down Enter");
  t.runMenu();
  EXPECT_EQ(t.run().stopPath, 7);
  EXPECT_EQ(t.run().stopTime, 3);
  EXPECT_EQ(t.run().speedLevel, 2);
  EXPECT_EQ(t.run().stepDelay, 300);
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
  EXPECT_EQ(t.at(13, 10, 51), "12.КПД передачи, о.е. .............................");
}

TEST(CalculationSpeed, F6IsOffWhileTheWindowIsOpenEvenAfterAKasinNumberField) {
  // kasin-98 number fields switch F6 off and on again: F6 pressed after one must
  // not open a second window (one Esc is then enough to close).
  Rig t(separateProfile(), "F6 Up Up Enter 5 Enter F6 Esc");
  t.runMenu();
  EXPECT_EQ(t.run().stopPath, 5);
  EXPECT_EQ(t.at(1, 34, 12), "[ Kasin'98 ]");
  EXPECT_EQ(t.at(12, 10, 52), "11.Момент статический активный, Н*м ................");
  EXPECT_EQ(t.rig.platform.keys.state(6), KeyEvents::State::On);
}

TEST(CalculationSpeed, ADeclinedExitQuestionClosesTheWindowForARedraw) {
  Rig t(seriesProfile(), "F6 F10 Down Enter");
  // Only the level is set, not its delay, so the 30000 below shows that leaving through the exit
  // question takes the delay from the table too.
  t.program.core.run.speedLevel = 3;
  t.runMenu();
  EXPECT_EQ(t.run().speedLevel, 3);
  EXPECT_EQ(t.run().stepDelay, 30000);
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
  EXPECT_EQ(t.at(9, 10, 51), " 8.Сопротивление якорной цепи при пуске R3, Ом ....");
}

TEST(CalculationSpeed, AKasinStopValueFieldArmsNoKeyThatWasOffBefore) {
  // Over the result view: F1 on, F2 to F4 (the menu's save, load, example set) off.
  HeadlessRig rig("Up Up Enter 5 Enter Esc");
  DriveProgram program(rig.platform, separateProfile());
  rig.platform.text.setMode(ScreenMode::Graphics);
  KeyEvents& keys = rig.platform.keys;
  // All four keys get a handler but only F1 is switched on, so a field that switched on every
  // bound key when it closed would be caught by F2 to F4.
  for (int n : {1, 2, 3, 4}) keys.bindKey(n, [] {});
  keys.enableKey(1);
  keys.enableKey(10);
  EXPECT_TRUE(rig.run([&] { editCalculationSpeed(program); }));
  EXPECT_EQ(program.core.run.stopPath, 5);
  EXPECT_EQ(keys.state(1), KeyEvents::State::On);
  for (int n : {2, 3, 4}) EXPECT_EQ(keys.state(n), KeyEvents::State::Off) << "F" << n;
  // F6 is on after the window closes, although this test does not switch it on itself.
  EXPECT_EQ(keys.state(6), KeyEvents::State::On);
  EXPECT_EQ(keys.state(10), KeyEvents::State::On);
}

TEST(CalculationSpeed, WorksOverAnyScreenAsAHandler) {
  HeadlessRig rig("Down Down Enter");
  DriveProgram program(rig.platform, seriesProfile());
  // The window is called directly over a graphics screen, with no menu loop around it. Nobody
  // redraws what lay below, so redrawPending stays set for the caller to act on.
  rig.platform.text.setMode(ScreenMode::Graphics);
  EXPECT_TRUE(rig.run([&] { editCalculationSpeed(program); }));
  EXPECT_EQ(program.core.run.speedLevel, 3);
  EXPECT_EQ(program.core.run.stepDelay, 30000);
  EXPECT_TRUE(program.ui.redrawPending);
}

}  // namespace
}  // namespace edrive
