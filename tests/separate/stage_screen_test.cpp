// kasin-98's menu lines 19 and 20 as a user goes through them: the operating mode
// with the start and braking resistances, the switching control with the switching
// speeds and stage times.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>

#include "support/program_rig.h"
#include "separate/model/separate_entries.h"
#include "separate/screens/separate_profile.h"
#include "text/number_format.h"
#include "uikit/selection_list.h"

namespace edrive {
namespace {

using namespace separateEntry;

// From the menu's first item, Up goes round to line 20, twice to line 19.
constexpr const char* openMode = "Up Up Enter ";
// The space at the end parts this key from those a test appends.
constexpr const char* openSwitching = "Up Enter ";

// Runs the whole program on a scripted list of keys. A script need not close its windows: runMenu
// also returns when the keys run out, and the screen then still shows the open window for the test
// to read.
struct Rig : testing::ProgramRig {
  explicit Rig(const std::string& keys) : ProgramRig(separateProfile(), keys) {
    // Values of the example set where the windows show them.
    const std::map<int, double> values = {
        {startResistance(1), 10.6}, {startResistance(2), 6.1}, {startResistance(3), 3.5},
        {naturalResistance, 2.02},  {brakeResistance, 54.1},   {switchSpeed(1), 63.3},
        {switchSpeed(2), 99.5},     {switchSpeed(3), 118.5},   {weakeningSpeed, 200},
        {stageTime(1), 0.5},        {stageTime(2), 0.25},      {stageTime(3), 0.125},
        {weakeningTime, 2}};
    // Done at construction, so a test can still overwrite an entry, the mode or the stage before
    // runMenu; windows read these values when they open.
    for (const auto& [n, v] : values) set(n, v);
  }
  // Writes past the input fields and their digit limits, which lets a test place a value no user
  // could type there.
  void set(int n, double v) { program.core.parameters.entry[static_cast<std::size_t>(n)] = v; }
  const ModelInputs& model() const { return program.core.inputs; }
  // A value as the windows write it.
  static std::string shown(std::string_view mask, double v) { return formatNumber(mask, v); }
  // The menu's list with its mark on `item` (item i stands on row i + 1, column 10).
  bool menuMarkedOn(int item) const {
    // Items count from 1 and the menu's array from 0: item 20 is menuItems[19] on row 21. The mark
    // is as long as the item's own text.
    return marked(item + 1, 10, static_cast<int>(separateProfile().menuItems[static_cast<std::size_t>(item - 1)].size()));
  }
  bool marked(int row, int column, int length) const {
    const MarkRectangle box = markRectangle(row, column, length);
    // Both signs are required, the text colour of the first cell and the frame colour at the
    // corner of the box, so coloured text without a box does not pass as marked.
    return colourAt(row, column) == 2 && rig.screen.pixel(box.left, box.top) == 14;
  }
};

TEST(StageScreens, SwitchingSpeedWindowShowsTheSpeedsAndOpensOnItsSecondItem) {
  // The second Enter takes the first way of switching, by speed. No Esc follows, so the window is
  // still on the screen when it is read.
  Rig t(std::string(openSwitching) + "Enter");
  t.runMenu();
  EXPECT_EQ(t.at(7, 23, 1), "╔");
  EXPECT_EQ(t.colourAt(7, 23), 7);
  EXPECT_EQ(t.at(17, 58, 1), "╝");
  EXPECT_EQ(t.at(8, 25, 31), "Скорости, на которых происходит");
  EXPECT_EQ(t.at(9, 25, 31), "     переключение ступеней     ");
  // Row 14 is left out because the fourth item is empty; the weakening speed is the fifth item, on
  // row 15.
  const std::pair<int, int> values[] = {{11, switchSpeed(1)}, {12, switchSpeed(2)}, {13, switchSpeed(3)},
                                        {15, weakeningSpeed}};
  // Eleven columns are the full width of the mask: five digits, the point and five decimals.
  for (auto [row, n] : values) EXPECT_EQ(t.at(row, 41, 11), Rig::shown("#####.#####", t.entry(n))) << "row " << row;
  EXPECT_EQ(t.at(11, 29, 10), "W1, рад/с ");
  EXPECT_EQ(t.at(13, 29, 10), "W3, рад/с ");
  EXPECT_EQ(t.at(14, 24, 33), std::string(33, ' ')) << "the empty fourth item";
  EXPECT_EQ(t.at(15, 29, 10), "Wоп, рад/с");
  EXPECT_EQ(t.at(17, 27, 28), " Enter - ввод   Esc - выход ");
  EXPECT_EQ(t.colourAt(17, 27), 7);
  EXPECT_TRUE(t.marked(12, 29, 10)) << "opens on W2";
  EXPECT_EQ(t.colourAt(11, 29), 15);
  // The choice is kept twice, as the enumeration and as a number among the entries. Both must
  // already be set while the window is still open.
  EXPECT_EQ(t.program.core.parameters.switchingControl, SwitchingControl::BySpeed);
  EXPECT_EQ(t.entry(switchingControl), 1);
}

TEST(StageScreens, StageTimeWindowShowsTheTimesAndOpensOnItsSecondItem) {
  Rig t(std::string(openSwitching) + "Down Enter");
  t.runMenu();
  EXPECT_EQ(t.at(6, 23, 1), "╔");
  EXPECT_EQ(t.at(15, 58, 1), "╝");
  EXPECT_EQ(t.at(7, 25, 32), "Введите время работы на ступенях");
  // The heading takes one line instead of two and the frame begins a row higher, so the values
  // stand two rows above those of the speed window.
  const std::pair<int, int> values[] = {{9, stageTime(1)}, {10, stageTime(2)}, {11, stageTime(3)},
                                        {13, weakeningTime}};
  for (auto [row, n] : values) EXPECT_EQ(t.at(row, 41, 11), Rig::shown("#####.#####", t.entry(n))) << "row " << row;
  EXPECT_EQ(t.at(9, 29, 10), "t1, c     ");
  EXPECT_EQ(t.at(12, 24, 33), std::string(33, ' '));
  EXPECT_EQ(t.at(13, 29, 10), "tоп, c    ");
  EXPECT_EQ(t.at(15, 27, 28), " Enter - ввод   Esc - выход ");
  EXPECT_TRUE(t.marked(10, 29, 10)) << "opens on t2";
  EXPECT_EQ(t.program.core.parameters.switchingControl, SwitchingControl::ByTime);
  EXPECT_EQ(t.entry(switchingControl), 2);
}

// The mark opens on item 2, stays on the item edited last and passes over the
// empty fourth item both ways; each typed value goes to its own entry.
TEST(StageScreens, SpeedAndTimeListsEditTheirEntriesAndPassOverTheEmptyItem) {
  // typed holds the entries that must change; the others in the range checked below must keep
  // their old values.
  struct Case {
    std::string keys;
    std::map<int, double> typed;
  };
  const std::string speeds = std::string(openSwitching) + "Enter ";
  const std::string times = std::string(openSwitching) + "Down Enter ";
  // Traced from item 2: Down Down goes to 3 and then over 4 to 5, the weakening value. Up Up goes
  // to 1 and round to 5, from where Down returns to 1. In the times, Up from 5 lands on 3. The
  // value 12345.67891 fills all ten digits of the field.
  const Case cases[] = {
      {speeds + "Enter 88 Enter Esc", {{switchSpeed(2), 88}}},
      {speeds + "Down Down Enter 7 Enter Esc", {{weakeningSpeed, 7}}},
      {speeds + "Down Down Enter 7 Enter Up Enter 9 Enter Esc", {{weakeningSpeed, 7}, {switchSpeed(3), 9}}},
      {speeds + "Up Up Enter 5 Enter Down Enter 12345.67891 Enter Esc",
       {{weakeningSpeed, 5}, {switchSpeed(1), 12345.67891}}},
      {times + "Enter 1.5 Enter Esc", {{stageTime(2), 1.5}}},
      {times + "Up Enter 0.5 Enter Up Enter 4 Enter Up Enter 3 Enter Esc",
       {{stageTime(1), 0.5}, {weakeningTime, 4}, {stageTime(3), 3}}},
      {times + "Down Down Down Enter 6 Enter Esc", {{stageTime(1), 6}}},
  };
  for (const Case& c : cases) {
    Rig t(c.keys);
    // Any stage but 1 would do; without it the check for stage 1 below could pass with nothing
    // having been reset.
    t.program.core.inputs.stage = 6;
    const DriveParameters before = t.program.core.parameters;
    t.runMenu();
    // Walks the entries from the first start resistance to the weakening time, so a value stored
    // under a neighbouring number is caught too.
    for (int n = startResistance(1); n <= weakeningTime; ++n) {
      const auto typed = c.typed.find(n);
      const double expected = typed != c.typed.end() ? typed->second : before.entry[static_cast<std::size_t>(n)];
      EXPECT_EQ(t.entry(n), expected) << c.keys << ": entry " << n;
    }
    EXPECT_EQ(t.model().stage, 1) << c.keys << ": leaving the window starts on stage 1";
    EXPECT_TRUE(t.menuMarkedOn(20)) << c.keys << ": back in the menu's list on line 20";
  }
}

TEST(StageScreens, AValueIsShownAgainWhereItWasTypedAndTheMarkStaysOnIt) {
  Rig t(std::string(openSwitching) + "Enter Down Down Enter 250.5 Enter");
  t.runMenu();
  // The value takes 11 of the 17 columns; the six blanks show that nothing of the input is left to
  // its right.
  EXPECT_EQ(t.at(15, 41, 17), Rig::shown("#####.#####", 250.5) + "      ");
  EXPECT_TRUE(t.marked(15, 29, 10));
}

TEST(StageScreens, EscInTheSwitchingControlListChangesNothing) {
  Rig t(std::string(openSwitching) + "Esc");
  // Set in both places, as the program keeps it, to the way that is not first in the list: an Esc
  // that took the first item would show in either.
  t.program.core.parameters.switchingControl = SwitchingControl::ByTime;
  t.set(switchingControl, 2);
  t.program.core.inputs.stage = 6;
  t.runMenu();
  EXPECT_EQ(t.program.core.parameters.switchingControl, SwitchingControl::ByTime);
  EXPECT_EQ(t.entry(switchingControl), 2);
  // Only leaving a speed or time window returns to stage 1; leaving this list does not.
  EXPECT_EQ(t.model().stage, 6);
}

TEST(StageScreens, ModeWindowOffersStartAndBrakingWithThePresentMarked) {
  Rig t(openMode);
  // Mode 2 is braking, the second item, so the mark belongs on row 12.
  t.program.core.parameters.operatingMode = 2;
  t.runMenu();
  EXPECT_EQ(t.at(10, 29, 1), "╔");
  EXPECT_EQ(t.colourAt(10, 29), 7);
  EXPECT_EQ(t.at(13, 44, 1), "╝");
  EXPECT_EQ(t.at(11, 31, 12), "    пуск    ");
  EXPECT_TRUE(t.marked(12, 31, 12));
}

TEST(StageScreens, StartResistanceWindowShowsTheFourResistances) {
  Rig t(std::string(openMode) + "Enter");
  t.set(startResistance(2), 150);  // from a file: too wide for the field
  t.runMenu();
  EXPECT_EQ(t.at(10, 22, 1), "╔");
  EXPECT_EQ(t.at(19, 56, 1), "╝");
  EXPECT_EQ(t.at(11, 26, 28), "Введите полные сопротивления");
  EXPECT_EQ(t.at(12, 26, 26), "   якорной цепи при пуске ");
  const std::pair<int, int> values[] = {{14, startResistance(1)}, {15, startResistance(2)},
                                        {16, startResistance(3)}, {17, naturalResistance}};
  for (auto [row, n] : values) {
    // The length follows the text, since 150 does not fit two integer digits: it is written in
    // full behind a percent sign, 7 characters instead of 5.
    const std::string s = Rig::shown("##.##", t.entry(n));
    EXPECT_EQ(t.at(row, 40, s.size()), s) << "row " << row;
  }
  EXPECT_EQ(t.at(15, 40, 7), "%150.00");
  EXPECT_EQ(t.at(17, 35, 4), " Rд ");
  EXPECT_EQ(t.at(19, 26, 28), " Enter - ввод   Esc - выход ");
  EXPECT_EQ(t.colourAt(19, 26), 7);
  EXPECT_EQ(t.at(19, 25, 1), "═") << "the hint stands on the lower frame line";
  EXPECT_TRUE(t.marked(14, 35, 4)) << "opens on R1";
}

TEST(StageScreens, StartResistancesTakeTwoIntegerDigitsAndTwoDecimals) {
  struct Case {
    std::string keys;
    std::map<int, double> typed;
  };
  const std::string open = std::string(openMode) + "Enter ";
  // Surplus digits are dropped as they are typed: of 123.456 the 3 and the 6 are lost, leaving
  // 12.45. Up from the first item goes round to the fourth, the natural resistance. In the last
  // row the first Esc leaves the field and the second the window, with no entry changed.
  const Case cases[] = {
      {open + "Enter 12.34 Enter Esc", {{startResistance(1), 12.34}}},
      {open + "Enter 123.456 Enter Esc", {{startResistance(1), 12.45}}},
      {open + "Down Enter 5 Enter Down Enter 0 Enter Esc", {{startResistance(2), 5}, {startResistance(3), 0}}},
      {open + "Up Enter 2.02 Enter Up Enter 1 Enter Esc", {{naturalResistance, 2.02}, {startResistance(3), 1}}},
      {open + "Enter Esc Esc", {}},
  };
  for (const Case& c : cases) {
    Rig t(c.keys);
    const DriveParameters before = t.program.core.parameters;
    t.runMenu();
    for (int n = startResistance(1); n <= weakeningTime; ++n) {
      const auto typed = c.typed.find(n);
      const double expected = typed != c.typed.end() ? typed->second : before.entry[static_cast<std::size_t>(n)];
      EXPECT_EQ(t.entry(n), expected) << c.keys << ": entry " << n;
    }
  }
}

TEST(StageScreens, ATypedResistanceIsShownAgainOneColumnToTheLeft) {
  Rig t(std::string(openMode) + "Enter Down Enter 7.5 Enter");
  t.runMenu();
  // 7.5 comes back with two decimals, and the blanks up to the end of the 17 columns show the
  // input field wiped.
  EXPECT_EQ(t.at(15, 39, 17), "  7.50           ");
  EXPECT_TRUE(t.marked(15, 35, 4));
}

// Choosing start brings back U = 1 and clears the braking flag even when the
// resistances are left at once; the stage stays.
TEST(StageScreens, StartModeIsSetBeforeTheResistanceWindow) {
  // The list opens on braking, so Up is needed to reach start; Esc then leaves the resistance
  // window with nothing typed.
  Rig t(std::string(openMode) + "Up Enter Esc");
  t.program.core.parameters.operatingMode = 2;  // the list opens on braking
  t.program.core.inputs.supplyVoltage = -1;
  t.program.core.inputs.brakingMode = BrakingMode::Braking;
  t.program.core.inputs.stage = 6;
  t.runMenu();
  EXPECT_EQ(t.program.core.parameters.operatingMode, 1);
  EXPECT_EQ(t.model().supplyVoltage, 1.0);
  EXPECT_EQ(t.model().brakingMode, BrakingMode::Start);
  EXPECT_EQ(t.model().stage, 6);
}

TEST(StageScreens, BrakingKindAndResistanceSetTheBrakingMode) {
  struct Case {
    std::string keys;
    int operatingMode, brakingKind;
    double U;
    BrakingMode brakingMode;
    int stage;
  };
  const std::string braking = std::string(openMode) + "Down Enter ";
  // Braking is recorded as the mode as soon as it is chosen, so Esc in the list of kinds leaves
  // mode 2 with the start's voltage and flag. Kind 1 gives U = 0 and kind 2 gives U = -1. Typing
  // 33 ends in the same state as leaving at once, because the braking flag and stage 6 depend on
  // leaving the window, not on a new value.
  const Case cases[] = {
      {std::string(openMode) + "Esc", 1, 1, 1.0, BrakingMode::Start, 1},
      {braking + "Esc", 2, 1, 1.0, BrakingMode::Start, 1},
      {braking + "Enter Esc", 2, 1, 0.0, BrakingMode::Braking, 6},
      {braking + "Down Enter Esc", 2, 2, -1.0, BrakingMode::Braking, 6},
      {braking + "Down Enter Enter 33 Enter Esc", 2, 2, -1.0, BrakingMode::Braking, 6},
      // Still in the resistance window: the voltage is the kind's, the flag and the
      // stage come only when the window is left.
      {braking + "Down Enter", 2, 2, -1.0, BrakingMode::Start, 1},
  };
  for (const Case& c : cases) {
    Rig t(c.keys);
    t.runMenu();
    EXPECT_EQ(t.program.core.parameters.operatingMode, c.operatingMode) << c.keys;
    EXPECT_EQ(t.program.core.parameters.brakingKind, c.brakingKind) << c.keys;
    EXPECT_EQ(t.model().supplyVoltage, c.U) << c.keys;
    EXPECT_EQ(t.model().brakingMode, c.brakingMode) << c.keys;
    EXPECT_EQ(t.model().stage, c.stage) << c.keys;
  }
}

TEST(StageScreens, BrakingKindWindowMarksTheKindUsedLast) {
  Rig t(std::string(openMode) + "Down Enter");
  // With 1 here, a list that always opened on its first item would pass; 2 puts the mark on row
  // 14.
  t.program.core.parameters.brakingKind = 2;
  t.runMenu();
  EXPECT_EQ(t.at(12, 28, 1), "╔");
  EXPECT_EQ(t.at(15, 61, 1), "╝");
  EXPECT_EQ(t.at(13, 30, 30), "   динамическое торможение    ");
  EXPECT_TRUE(t.marked(14, 30, 30));
}

TEST(StageScreens, BrakingResistanceWindowTakesThreeAndThreeDigits) {
  Rig t(std::string(openMode) + "Down Enter Enter Enter 1234.5678 Enter");
  t.runMenu();
  // The 4 before the point and the 8 at the end find no room. The value is cut, not rounded, or it
  // would be 123.568.
  EXPECT_EQ(t.entry(brakeResistance), 123.567);
  EXPECT_EQ(t.at(10, 22, 1), "╔");
  EXPECT_EQ(t.at(16, 54, 1), "╝");
  EXPECT_EQ(t.at(11, 24, 29), " Введите полное сопротивление");
  EXPECT_EQ(t.at(12, 24, 28), " якорной цепи при торможении");
  EXPECT_EQ(t.at(14, 30, 4), " Rт ");
  EXPECT_EQ(t.at(14, 40, 9), "123.567  ");
  EXPECT_EQ(t.at(16, 30, 10), "══════════") << "no key hint";
  EXPECT_TRUE(t.marked(14, 30, 4));
}

// After a number has been typed the exit question is live in the window; declining
// it ends the window as Esc would, and the menu redraws itself.
TEST(StageScreens, DecliningTheExitQuestionEndsTheWindowLikeEsc) {
  // The Enters in turn take braking, take the first kind, open the field and end the number 5. F10
  // then asks the exit question and Esc declines it.
  Rig t(std::string(openMode) + "Down Enter Enter Enter 5 Enter F10 Esc");
  t.runMenu();
  EXPECT_EQ(t.entry(brakeResistance), 5);
  // The stage and the braking flag are set only when the resistance window is left, so these two
  // prove that it has ended although no further Esc was pressed.
  EXPECT_EQ(t.model().stage, 6);
  EXPECT_EQ(t.model().brakingMode, BrakingMode::Braking);
  // The request to redraw must have been used up by the menu; left standing, it could end the next
  // window as well.
  EXPECT_FALSE(t.program.ui.redrawPending);
  EXPECT_EQ(t.at(1, 34, 12), "[ Kasin'98 ]");
  EXPECT_TRUE(t.menuMarkedOn(19)) << "the menu's list again, on line 19";
}

}  // namespace
}  // namespace edrive
