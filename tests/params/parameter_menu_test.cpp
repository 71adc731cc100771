// The parameter menu as a user meets it: what it shows, how the highlight moves,
// how an entry is edited, and what the function keys do.

#include <gtest/gtest.h>

#include <string>

#include "support/program_rig.h"
#include "separate/screens/separate_profile.h"
#include "series/model/series_entries.h"
#include "series/screens/series_profile.h"

namespace edrive {
namespace {

using testing::ProgramRig;

// Plays scripted key presses against the parameter menu and then reads what they left behind. A
// test builds a ProgramRig from a profile and a string of key names, sets any starting state
// directly on its program, and calls runMenu, which runs the main loop until the script is used
// up. Screen cells, colours and entries are looked at only after that, so a script has to stop at
// the very moment under test, for example with a window still open. Item n of the menu stands on
// screen row n + 1, which links the item numbers in scripts to the rows in the checks. The helper
// puts a space after each key, so its result can be joined directly to further key names.
std::string repeat(const std::string& key, int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += key + " ";
  return s;
}

// An empty script ends at the first wait for a key, so the screen holds the menu just as first
// drawn.
TEST(ParameterMenu, TulemShowsItsFrameLinesAndZeroValuesAtStart) {
  ProgramRig t(seriesProfile(), "");
  t.runMenu();
  EXPECT_EQ(t.rig.screen.mode(), ScreenMode::Graphics);
  EXPECT_EQ(t.at(28, 4, 72), "Esc-расчет, F1-помощь, F2-запись, F3-считывание, F6-настройка, F10-выход");
  EXPECT_EQ(t.colourAt(28, 4), 14);
  EXPECT_EQ(t.at(1, 1, 1), "╔");
  EXPECT_EQ(t.at(1, 80, 1), "╗");
  EXPECT_EQ(t.at(25, 1, 1), "╚");
  EXPECT_EQ(t.at(25, 80, 1), "╝");
  EXPECT_EQ(t.colourAt(25, 1), 3);
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
  EXPECT_EQ(t.colourAt(1, 34), 3);
  EXPECT_EQ(t.at(3, 10, 51), " 2.Номинальный ток, А .............................");
  EXPECT_EQ(t.at(11, 10, 51), "10.Момент статический активный, Н*м ...............");
  EXPECT_EQ(t.at(20, 10, 51), "19.Время переходного пpоцесса, с ..................");
  // Rows 2 to 20 are entries 1 to 19, each value filling the 11 cells from column 63.
  for (int row = 2; row <= 20; ++row) EXPECT_EQ(t.at(row, 63, 11), "    0.00000") << "row " << row;
  // Row 21 is item 20, the empty one between the last entry and the first command on row 22.
  EXPECT_EQ(t.at(21, 10, 65), std::string(65, ' '));
  EXPECT_EQ(t.at(22, 10, 64), "           Ввод каталожной хaрактеристики двигателя             ");
  EXPECT_EQ(t.at(24, 10, 64), "                    Ввод начальных условий                      ");
  // The highlight starts on item 1.
  EXPECT_EQ(t.colourAt(2, 10), 2);
}

TEST(ParameterMenu, KasinShowsItsShorterFrameAndCommands) {
  ProgramRig t(separateProfile(), "");
  t.runMenu();
  EXPECT_EQ(t.at(1, 34, 12), "[ Kasin'98 ]");
  EXPECT_EQ(t.at(23, 1, 1), "╚");
  EXPECT_EQ(t.at(2, 10, 52), " 1.Номинальное напряжение, В .......................");
  EXPECT_EQ(t.at(12, 10, 52), "11.Момент статический активный, Н*м ................");
  // Only 17 entries here: row 18 is the last, row 19 the empty item 18, and the commands follow on
  // rows 20 and 21.
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(t.at(row, 63, 11), "    0.00000") << "row " << row;
  EXPECT_EQ(t.at(20, 10, 64), "           Выбор режима работы (пуск или торможение)            ");
  EXPECT_EQ(t.at(21, 10, 64), "                    Контроль за переключением                   ");
  EXPECT_EQ(t.at(25, 1, 80), std::string(80, ' '));
}

// Rows, not items, are expected: 18 presses of Down lead from item 1 to 19, the 19th jumps over
// the empty item 20 to 21, which is row 22. Three more pass 22 and 23 and wrap to item 1, row 2.
TEST(ParameterMenu, HighlightSkipsTheEmptyItemAndWraps) {
  struct Case {
    const ProgramProfile& profile;
    std::string keys;
    int markedRow;
  } cases[] = {
      {seriesProfile(), repeat("Down", 19), 22},          // item 19 -> 21
      {seriesProfile(), repeat("Down", 20) + "Up", 22},   // 22 -> 21
      {seriesProfile(), repeat("Down", 21) + "Up Up Up", 20},  // 23 -> 22 -> 21 -> 19
      {seriesProfile(), "Up", 24},                        // 1 -> 23
      {seriesProfile(), repeat("Down", 22), 2},           // 23 -> 1
      {separateProfile(), repeat("Down", 17), 20},        // item 17 -> 19
      {separateProfile(), "Up Up", 20},                   // 1 -> 20 -> 19
      {separateProfile(), "Up Up Up", 18},                // 19 -> 17
  };
  for (const Case& c : cases) {
    ProgramRig t(c.profile, c.keys);
    t.runMenu();
    EXPECT_EQ(t.colourAt(c.markedRow, 10), 2) << c.profile.drive.name << " after " << c.keys;
    // A second row must have the normal colour, so a highlight left behind at the start is caught.
    // Row 2 serves for this unless the highlight itself is there; then row 3 does.
    EXPECT_EQ(t.colourAt(c.markedRow == 2 ? 3 : 2, 10), 15) << c.profile.drive.name << " after " << c.keys;
  }
}

TEST(ParameterMenu, EditingAnEntryStoresItShowsItAndKeepsTheHighlight) {
  ProgramRig t(seriesProfile(), "Down Enter 125 Enter");
  t.runMenu();
  EXPECT_EQ(t.entry(2), 125);
  // Six cells beyond the 11 of the value are read too, so remains of the input field to its right
  // would show.
  EXPECT_EQ(t.at(3, 63, 17), "  125.00000      ");
  EXPECT_EQ(t.program.menuItem, 2);
  EXPECT_EQ(t.colourAt(3, 10), 2);
  // The initial-conditions factor of the current follows at once.
  EXPECT_EQ(t.program.core.parameters.stateScale[1], 125);
}

// F4 first fills entries 1 and 2 with 64.4 and 125, so a kept value can be told from one that was
// cleared to zero.
TEST(ParameterMenu, NumberFieldEscAndEmptyEnterKeepTheValue) {
  for (const char* keys : {"F4 Enter 7 Esc", "F4 Enter Enter", "F4 Down Enter -1.5 Esc"}) {
    ProgramRig t(seriesProfile(), keys);
    t.runMenu();
    EXPECT_EQ(t.entry(1), 64.4) << keys;
    EXPECT_EQ(t.entry(2), 125) << keys;
  }
  ProgramRig negative(seriesProfile(), "Down Down Enter -1.5 Enter");
  negative.runMenu();
  EXPECT_EQ(negative.entry(3), -1.5);
  EXPECT_EQ(negative.at(4, 63, 11), "   -1.50000");
}

// The function keys come between the digits 12 and 3. The result 123 shows that they neither close
// the field nor disturb what has been typed.
TEST(ParameterMenu, KasinNumberFieldHoldsTheFunctionKeysOff) {
  ProgramRig t(separateProfile(), "Enter 12 F10 F1 F4 3 Enter");
  t.runMenu();
  EXPECT_EQ(t.entry(1), 123);
  EXPECT_EQ(t.entry(2), 0);  // F4 did not load the example set
  EXPECT_EQ(t.rig.screen.textDump().find("Выйти из программы"), std::string::npos);
  // The hold lasts only as long as the field: once Enter has closed it, F10 is on again.
  EXPECT_EQ(t.rig.platform.keys.state(10), KeyEvents::State::On);
}

// The mask has 11 cells, five of them decimals and one the point, which leaves five for the whole
// part. 123456 needs six, so the number is written in full behind a % and takes 13 cells instead
// of losing digits.
TEST(ParameterMenu, ValueTooWideForTheMaskShowsItsOverflowForm) {
  ProgramRig t(seriesProfile(), "");
  t.program.core.parameters.entry[4] = 123456;
  t.runMenu();
  EXPECT_EQ(t.at(5, 63, 13), "%123456.00000");
}

// Enter on this line asks two things in turn: the load kind, kept in entry 20 as 1 or 2, then the
// torque itself in entry 10. The kind is stored when its window closes, so an Esc in the second
// step does not take it back.
TEST(ParameterMenu, StaticTorqueLineTakesTheLoadKindBeforeTheNumber) {
  // Reactive chosen, then Esc in the number field: the text has changed all the same.
  ProgramRig t(seriesProfile(), repeat("Down", 9) + "Enter Down Enter Esc");
  t.runMenu();
  EXPECT_EQ(t.entry(20), 2);
  EXPECT_EQ(t.entry(10), 0);
  EXPECT_EQ(t.at(11, 10, 51), "10.Момент статический реактивный, Н*м .............");
  // The choice window is gone: rows 10 to 13 show the menu lines 9 to 12 again.
  EXPECT_EQ(t.at(10, 10, 51), " 9.Сопротивление якорной цепи при торможении, Ом ..");
  EXPECT_EQ(t.at(13, 10, 51), "12.КПД передачи, о.е. .............................");

  // The same two steps with other numbers: the line is item 11 and the kind goes into entry 31.
  // Here the number is completed as well.
  ProgramRig kasin(separateProfile(), repeat("Down", 10) + "Enter Down Enter 16.1 Enter");
  kasin.runMenu();
  EXPECT_EQ(kasin.entry(31), 2);
  EXPECT_EQ(kasin.entry(11), 16.1);
  EXPECT_EQ(kasin.at(12, 10, 52), "11.Момент статический реактивный, Н*м ..............");
}

// Down moves the mark to the second kind, but only Enter would store it. Esc here ends both steps,
// unlike Esc in the number field that follows.
TEST(ParameterMenu, EscInTheLoadKindWindowChangesNothingAndOpensNoField) {
  ProgramRig t(seriesProfile(), repeat("Down", 9) + "Enter Down Esc");
  t.runMenu();
  EXPECT_EQ(t.entry(20), 1);
  EXPECT_EQ(t.at(11, 10, 51), "10.Момент статический активный, Н*м ...............");
  EXPECT_NE(t.at(11, 63, 1), "?");
  // Back in the list with the highlight on line 10.
  EXPECT_EQ(t.colourAt(11, 10), 2);
}

TEST(ParameterMenu, LoadKindWindowShowsTheTwoKinds) {
  ProgramRig t(seriesProfile(), repeat("Down", 9) + "Enter");
  t.runMenu();
  EXPECT_EQ(t.at(10, 29, 1), "╔");
  EXPECT_EQ(t.colourAt(10, 29), 14);
  EXPECT_EQ(t.at(11, 31, 15), "   активный    ");
  EXPECT_EQ(t.at(12, 31, 15), "  реактивный   ");
  EXPECT_EQ(t.colourAt(11, 31), 2);  // the present kind marked
}

// Shift puts nothing in the buffer; it gives the menu time to draw the list again before the
// script ends.
TEST(ParameterMenu, F4LoadsTheExampleSetAndTheMenuShowsItAtOnce) {
  ProgramRig t(seriesProfile(), "F4 Shift");
  t.runMenu();
  EXPECT_EQ(t.at(2, 63, 11), "   64.40000");
  EXPECT_EQ(t.at(3, 63, 11), "  125.00000");
  EXPECT_EQ(t.at(15, 63, 11), "    0.00002");
  EXPECT_EQ(t.at(18, 63, 11), "    0.01552");
  EXPECT_EQ(t.at(20, 63, 11), "   20.00000");
  // Entries 70 and 40 are not part of the example set, so they keep their start-up values 1 and 0.
  EXPECT_EQ(t.entry(70), 1);
  EXPECT_EQ(t.entry(40), 0);
  EXPECT_EQ(t.program.core.parameters.stateScale[2], 64.4);
  // F2, F3, F4 are on again.
  for (int key : {2, 3, 4}) EXPECT_EQ(t.rig.platform.keys.state(key), KeyEvents::State::On) << "F" << key;

  ProgramRig kasin(separateProfile(), "F4 Shift");
  kasin.runMenu();
  EXPECT_EQ(kasin.at(2, 63, 11), "  220.00000");
  EXPECT_EQ(kasin.at(5, 63, 11), "  147.65000");
  EXPECT_EQ(kasin.entry(18), 10.6);
  EXPECT_EQ(kasin.entry(31), 1);
}

// Every input checked below starts from a value other than the expected one, so a reset that F4
// left out would show.
TEST(ParameterMenu, F4WhileBrakingLeavesTheDriveInStartMode) {
  ProgramRig t(seriesProfile(), "F4");
  t.program.core.parameters.operatingMode = 2;
  t.program.core.inputs = {-1.0, BrakingMode::Braking, 5, FluxMode::ExcitationCurrent, 0.2};
  t.runMenu();
  EXPECT_EQ(t.program.core.parameters.operatingMode, 1);
  EXPECT_EQ(t.program.core.inputs.supplyVoltage, 1.0);
  EXPECT_EQ(t.program.core.inputs.brakingMode, BrakingMode::Start);
  EXPECT_EQ(t.program.core.inputs.fluxMode, FluxMode::ArmatureCurrent);
  EXPECT_EQ(t.program.core.inputs.stage, 1);
}

// Commands are reached by wrapping upwards from item 1: one Up gives the last item, three give
// item 21 in the longer menu. F6 is no menu item, so menuItem stays at 1.
TEST(ParameterMenu, CommandItemsAndF6OpenTheProgramsScreens) {
  struct Case {
    const ProgramProfile& profile;
    const char* keys;
    int item;
    const char* shown;
  } cases[] = {
      {seriesProfile(), "Up Up Up Enter", 21, "Введите число точек перегиба"},
      {seriesProfile(), "Up Up Enter", 22, "    пуск    "},
      {seriesProfile(), "F4 Shift Up Enter", 23, "Ток, А ...."},
      {separateProfile(), "Up Up Enter", 19, "    пуск    "},
      {separateProfile(), "Up Enter", 20, "контроль по скорости"},
      {seriesProfile(), "F6", 1, "Скорость расчета"},
      {separateProfile(), "F6", 1, "Скорость расчета"},
  };
  for (const Case& c : cases) {
    ProgramRig t(c.profile, c.keys);
    t.runMenu();
    EXPECT_NE(t.rig.screen.textDump().find(c.shown), std::string::npos) << c.keys;
    EXPECT_EQ(t.program.menuItem, c.item) << c.keys;
  }
}

TEST(ParameterMenu, CommandThatRaisesRedrawGetsAFullRedraw) {
  ProgramProfile profile = seriesProfile();
  // Index 1 is the second command, item 22. It writes over the key line on row 28, below the frame
  // that ends on row 25, so the return of that line shows that more than the list was redrawn. The
  // profile is a copy, which keeps the replacement inside this test.
  profile.menuCommands[1] = [](DriveProgram& p) {
    p.platform.text.moveTo(28, 4);
    p.platform.text.write("scribble"_cp);
    p.ui.redrawPending = true;
  };
  ProgramRig t(profile, "Up Up Enter");
  t.runMenu();
  EXPECT_EQ(t.at(28, 4, 10), "Esc-расчет");
  EXPECT_FALSE(t.program.ui.redrawPending);
  EXPECT_EQ(t.colourAt(23, 10), 2);  // the highlight on the command chosen
}

TEST(ParameterMenu, EscHandsOverToTheRunPreparationAndTheMenuComesBackAfterTheRun) {
  ProgramRig t(seriesProfile(), "Down Esc F9");
  testing::FakeDriveModel& fake = t.useFakeModel();
  // A time of 1.0 in steps of 0.1 makes ten steps; the model is expected to see one pass more, 11.
  t.program.core.parameters.entry[seriesEntry::integrationStep] = 0.1;
  t.program.core.parameters.entry[seriesEntry::transientTime] = 1.0;
  t.runMenu();
  EXPECT_EQ(fake.preparations, 1);
  EXPECT_EQ(fake.passes, 11);
  // Esc does not move the menu item; the menu is shown again after the run.
  EXPECT_EQ(t.program.menuItem, 1);
  // Down had moved the highlight to item 2, but without Enter menuItem stayed 1, and the menu
  // reopens from menuItem.
  EXPECT_EQ(t.colourAt(2, 10), 2);
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
}

}  // namespace
}  // namespace edrive
