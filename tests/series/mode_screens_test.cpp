// Menu item 22 of tulem-98: start or braking, switching control, stage values,
// braking kind and excitation current, as a user goes through them.

#include <gtest/gtest.h>

#include "support/series_screens_rig.h"

#include <string>

#include "series/screens/mode_screens.h"
#include "support/program_rig.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"

namespace edrive {
namespace {

using testing::ProgramRig;

// Menu item 22 is two above item 1; F4 first gives rated values.
constexpr const char* openMode = "F4 Up Up Enter ";
// The same without F4, which would put the drive into start mode on stage 1.
constexpr const char* openModeAsSet = "Up Up Enter ";

using Rig = testing::SeriesScreensRig;

// The script runs out with the window still open, so the screen keeps what a user would see at
// that point. The frame spans columns 29 to 44, which leaves one spare cell on either side of the
// twelve-cell items at 31 to 42. F4 has put the drive into start mode, so the highlight, colour 2,
// must be on the first item.
TEST(ModeScreens, StartOrBrakingWindowShowsBothChoicesWithThePresentMarked) {
  Rig t(openMode);
  t.runMenu();
  EXPECT_EQ(t.at(10, 29, 1), "╔");
  EXPECT_EQ(t.colourAt(10, 29), 9);
  EXPECT_EQ(t.at(13, 44, 1), "╝");
  EXPECT_EQ(t.at(11, 31, 12), "    пуск    ");
  EXPECT_EQ(t.at(12, 31, 12), " торможение ");
  EXPECT_EQ(t.colourAt(11, 31), 2);
}

TEST(ModeScreens, EscInTheFirstWindowChangesNothing) {
  // F4 is left out because it would replace the braking state set below with start mode. Down
  // comes before Esc to show that moving the highlight alone applies nothing.
  Rig t(std::string(openModeAsSet) + "Down Esc");
  t.program.core.parameters.operatingMode = 2;
  // The initialiser gives supply voltage, mode, stage, flux mode and per-unit excitation, in that
  // order. These are the values of braking kind 1: U = -1, stage 5, flux from the armature
  // current.
  t.program.core.inputs = {-1.0, BrakingMode::Braking, 5, FluxMode::ArmatureCurrent, 0.0};
  t.runMenu();
  EXPECT_EQ(t.program.core.parameters.operatingMode, 2);
  EXPECT_EQ(t.model().supplyVoltage, -1.0);
  EXPECT_EQ(t.model().stage, 5);
  // A short return: back in the menu's list on item 22.
  EXPECT_EQ(t.colourAt(23, 10), 2);
}

// Accepting start takes effect at once, before the switching window is answered, so Esc there does
// not bring the braking mode back. Compare the braking kind window, where Esc does restore the
// former mode.
TEST(ModeScreens, StartThenEscInTheSwitchingWindowLeavesTheStartModeSelected) {
  Rig t(std::string(openModeAsSet) + "Up Enter Esc");
  t.program.core.parameters.operatingMode = 2;
  // Voltage, mode and flux mode all differ from those of a start, so each check below can pass
  // only if accepting start wrote the field. With mode 2 set, the first window opens on braking
  // and Up is needed to reach start.
  t.program.core.inputs = {0.0, BrakingMode::Braking, 5, FluxMode::ExcitationCurrent, 0.4};
  t.runMenu();
  EXPECT_EQ(t.program.core.parameters.operatingMode, 1);
  EXPECT_EQ(t.model().supplyVoltage, 1.0);
  EXPECT_EQ(t.model().brakingMode, BrakingMode::Start);
  EXPECT_EQ(t.model().fluxMode, FluxMode::ArmatureCurrent);
  EXPECT_EQ(t.model().stage, 5);  // no stage values edited: the stage stays
  EXPECT_EQ(t.entry(70), 1);
}

TEST(ModeScreens, SwitchingWindowOffersSpeedAndTime) {
  Rig t(std::string(openMode) + "Enter");
  t.runMenu();
  EXPECT_EQ(t.at(12, 29, 1), "╔");
  EXPECT_EQ(t.at(15, 52, 1), "╝");
  EXPECT_EQ(t.at(13, 31, 20), "контроль по скорости");
  EXPECT_EQ(t.at(14, 31, 20), "контроль по времени ");
  EXPECT_EQ(t.colourAt(13, 31), 2);
}

TEST(ModeScreens, StageSpeedsWindowShowsTheSpeedsAndStoresEachTypedOne) {
  Rig window(std::string(openMode) + "Enter Enter");
  window.runMenu();
  // The switching window's corner on row 12 is still there: the speeds window begins on row 14 and
  // covers only the lower part of it.
  EXPECT_EQ(window.at(12, 29, 1), "╔");
  EXPECT_EQ(window.at(14, 23, 1), "╔");
  EXPECT_EQ(window.colourAt(14, 23), 9);
  EXPECT_EQ(window.at(15, 25, 31), "Скорости, на которых происходит");
  EXPECT_EQ(window.at(16, 25, 31), "     переключение ступеней     ");
  EXPECT_EQ(window.at(18, 29, 10), " w1, рад/с");
  EXPECT_EQ(window.at(20, 29, 10), " w3, рад/с");
  // Each value is shown in eleven cells with five decimals. The three speeds are those F4 loaded:
  // 15, 30 and 1000 rad/s.
  EXPECT_EQ(window.at(18, 41, 11), "   15.00000");
  EXPECT_EQ(window.at(19, 41, 11), "   30.00000");
  EXPECT_EQ(window.at(20, 41, 11), " 1000.00000");
  EXPECT_EQ(window.at(22, 26, 30), "[ Enter - ввод   Esc - выход ]");
  EXPECT_EQ(window.colourAt(22, 26), 9);
  EXPECT_EQ(window.colourAt(18, 29), 2);

  // One Down moves from w1 to w2, which is entry 22. The first Enter after it opens the input, and
  // the one after 12.5 stores the number. Stage 4 is set beforehand so that a change to stage 1
  // would be noticed.
  Rig t(std::string(openModeAsSet) + "Enter Enter Down Enter 12.5 Enter");
  t.program.core.inputs.stage = 4;
  t.runMenu();
  EXPECT_EQ(t.entry(22), 12.5);
  // Six cells beyond the eleven of the number are read as well, so remains of the typing field
  // would fail the check.
  EXPECT_EQ(t.at(19, 41, 17), "   12.50000      ");
  // The highlight stays on the edited item; the stage is set only on Esc.
  EXPECT_EQ(t.colourAt(19, 29), 2);
  EXPECT_EQ(t.model().stage, 4);

  // The same keys with Esc added: leaving the window is what moves the stage from 4 to 1.
  Rig done(std::string(openModeAsSet) + "Enter Enter Down Enter 12.5 Enter Esc");
  done.program.core.inputs.stage = 4;
  done.runMenu();
  EXPECT_EQ(done.model().stage, 1);
  // Entry 70 and switchingControl record the same choice and must agree: 1 goes with BySpeed here,
  // 2 with ByTime in the test of the stage times.
  EXPECT_EQ(done.entry(70), 1);
  EXPECT_EQ(done.program.core.parameters.switchingControl, SwitchingControl::BySpeed);
}

TEST(ModeScreens, StageTimesWindowEditsEntries24To26AndSetsSwitchingByTime) {
  Rig window(std::string(openMode) + "Enter Down Enter");
  window.runMenu();
  EXPECT_EQ(window.at(6, 23, 1), "╔");
  EXPECT_EQ(window.at(7, 25, 32), "Введите время работы на ступенях");
  EXPECT_EQ(window.at(9, 29, 10), " t1, c    ");
  EXPECT_EQ(window.at(11, 29, 10), " t3, c    ");
  EXPECT_EQ(window.at(9, 41, 11), "    0.00000");
  EXPECT_EQ(window.at(13, 26, 30), "[ Enter - ввод   Esc - выход ]");

  // Two Downs lead from t1 to t3, so 2.25 must land in entry 26 while entry 24, the first time,
  // keeps its zero.
  Rig t(std::string(openMode) + "Enter Down Enter Down Down Enter 2.25 Enter Esc");
  t.runMenu();
  EXPECT_EQ(t.entry(26), 2.25);
  EXPECT_EQ(t.entry(24), 0);
  EXPECT_EQ(t.entry(70), 2);
  EXPECT_EQ(t.program.core.parameters.switchingControl, SwitchingControl::ByTime);
  EXPECT_EQ(t.model().stage, 1);

  // Reopened, the switching window marks the control chosen last.
  Rig again(std::string(openMode) + "Enter Down Enter Esc Enter Enter");
  // The first Esc closes the times window and returns to the menu list on item 22. The next Enter
  // reopens the item and the last one accepts start, so the script ends in the switching window,
  // with the highlight on its second row.
  again.runMenu();
  EXPECT_EQ(again.colourAt(14, 31), 2);
}

// Goes through all three kinds by keys, from the first window back to the menu list. Kind 3
// reaches stage 5 and flux from the excitation current only because its current is typed and the
// rated current is known; applyBrakingKind alone leaves it on stage 1 with flux from the armature
// current.
TEST(ModeScreens, EachBrakingKindSetsItsVoltageStageAndFlux) {
  struct Case {
    std::string keys;
    int kind;
    double U;
    int stage;
    FluxMode fluxMode;
  } cases[] = {
      {"Down Enter Enter", 1, -1.0, 5, FluxMode::ArmatureCurrent},
      {"Down Enter Down Enter", 2, 0.0, 5, FluxMode::ArmatureCurrent},
      // 50 A of 125 A rated: 0.4 per unit.
      {"Down Enter Down Down Enter Enter 50 Enter Esc", 3, 0.0, 5, FluxMode::ExcitationCurrent},
  };
  for (const Case& c : cases) {
    Rig t(std::string(openMode) + c.keys);
    t.runMenu();
    EXPECT_EQ(t.program.core.parameters.operatingMode, 2) << c.keys;
    EXPECT_EQ(t.program.core.parameters.brakingKind, c.kind) << c.keys;
    EXPECT_EQ(t.model().brakingMode, BrakingMode::Braking) << c.keys;
    EXPECT_EQ(t.model().supplyVoltage, c.U) << c.keys;
    EXPECT_EQ(t.model().stage, c.stage) << c.keys;
    EXPECT_EQ(t.model().fluxMode, c.fluxMode) << c.keys;
    EXPECT_EQ(t.colourAt(23, 10), 2) << c.keys << ": back in the menu list";
  }
  Rig t(std::string(openMode) + cases[2].keys);
  t.runMenu();
  // The current is kept twice: as typed, 50 A, in the parameters, and divided by the rated
  // current, 50 / 125 = 0.4, in the model inputs.
  EXPECT_DOUBLE_EQ(t.model().excitationPerUnit, 0.4);
  EXPECT_EQ(t.program.core.parameters.excitationCurrent, 50);
}

TEST(ModeScreens, BrakingKindWindowMarksTheKindUsedLast) {
  Rig t(std::string(openMode) + "Down Enter");
  // Set before the script runs F4, so the mark on row 9 also shows that loading the example set
  // leaves the braking kind alone. Rows 8, 9 and 10 hold kinds 1, 2 and 3.
  t.program.core.parameters.brakingKind = 2;
  t.runMenu();
  EXPECT_EQ(t.at(7, 17, 1), "╔");
  EXPECT_EQ(t.at(11, 60, 1), "╝");
  EXPECT_EQ(t.at(8, 19, 40), "            противовключение            ");
  EXPECT_EQ(t.at(9, 19, 40), "    динамическое  с самовозбуждением    ");
  EXPECT_EQ(t.at(10, 19, 40), "динамическое  с независимым возбуждением");
  EXPECT_EQ(t.colourAt(9, 19), 2);
}

TEST(ModeScreens, EscInTheBrakingKindWindowRestoresThePreviousMode) {
  // From the start mode: no braking flag remains with the start's supply.
  Rig fromStart(std::string(openMode) + "Down Enter Esc");
  // Choosing braking and then leaving the kind window must put back the whole start state that F4
  // gave: mode 1, U = 1, stage 1.
  fromStart.runMenu();
  EXPECT_EQ(fromStart.program.core.parameters.operatingMode, 1);
  EXPECT_EQ(fromStart.model().brakingMode, BrakingMode::Start);
  EXPECT_EQ(fromStart.model().supplyVoltage, 1.0);
  EXPECT_EQ(fromStart.model().fluxMode, FluxMode::ArmatureCurrent);
  EXPECT_EQ(fromStart.model().stage, 1);

  // From dynamic braking with independent excitation: it stays as it was.
  // The first window opens on " торможение ".
  Rig fromBraking(std::string(openModeAsSet) + "Enter Esc");
  fromBraking.program.core.parameters.operatingMode = 2;
  fromBraking.program.core.parameters.brakingKind = 3;
  // A state that applying kind 3 again would spoil, since applyBrakingKind sets stage 1 and flux
  // from the armature current. Finding stage 5 and ExcitationCurrent afterwards shows that Esc
  // left nothing of it behind.
  fromBraking.program.core.inputs = {0.0, BrakingMode::Braking, 5, FluxMode::ExcitationCurrent, 0.4};
  fromBraking.runMenu();
  EXPECT_EQ(fromBraking.program.core.parameters.operatingMode, 2);
  EXPECT_EQ(fromBraking.model().fluxMode, FluxMode::ExcitationCurrent);
  EXPECT_EQ(fromBraking.model().excitationPerUnit, 0.4);
  EXPECT_EQ(fromBraking.model().stage, 5);
}

TEST(ModeScreens, ExcitationWindowShowsThePresentCurrentAndTheTypedOne) {
  Rig window(std::string(openMode) + "Down Enter Down Down Enter");
  // The window must convert this per-unit value back to amperes for display, using the 125 A that
  // F4 loads.
  window.program.core.inputs.excitationPerUnit = 0.2;
  window.runMenu();
  EXPECT_EQ(window.at(3, 23, 1), "╔");
  EXPECT_EQ(window.colourAt(3, 23), 9);
  EXPECT_EQ(window.at(4, 25, 31), "Введите значение тока в обмотке");
  EXPECT_EQ(window.at(5, 25, 31), "           возбуждения         ");
  EXPECT_EQ(window.at(7, 30, 8), "Iвозб, А");
  EXPECT_EQ(window.at(7, 42, 11), "   25.00000");  // 0.2 of 125 A
  EXPECT_EQ(window.at(9, 26, 30), "[ Enter - ввод   Esc - выход ]");
  // Braking is set before the window, and with it U = 0.
  EXPECT_EQ(window.model().brakingMode, BrakingMode::Braking);
  EXPECT_EQ(window.model().supplyVoltage, 0.0);

  // There is no Esc at the end: the typed amperes are stored by Enter, while the window is still
  // open.
  Rig typed(std::string(openMode) + "Down Enter Down Down Enter Enter 62.5 Enter");
  typed.runMenu();
  EXPECT_EQ(typed.at(7, 42, 15), "   62.50000    ");
  EXPECT_EQ(typed.program.core.parameters.excitationCurrent, 62.5);
}

TEST(ModeScreens, ExcitationWindowWithoutRatedCurrentRefusesAndRedrawsTheMenu) {
  // Without F4 there is no rated current to divide the typed 50 A by. The message comes when Esc
  // closes the excitation window, and this script ends with it on the screen.
  const std::string keys = "Up Up Enter Down Enter Down Down Enter Enter 50 Enter Esc";
  Rig message(keys);
  message.runMenu();
  EXPECT_EQ(message.at(12, 29, 24), "Введены не все параметры");
  EXPECT_EQ(message.at(13, 34, 14), "электропривода");

  // Space dismisses the message, so that the state and the redrawn menu behind it can be checked.
  Rig t(keys + " Space");
  t.runMenu();
  // The kind and the typed amperes are kept, but the model stays as applyBrakingKind leaves it for
  // kind 3: U = 0, stage 1, flux from the armature current. The per-unit excitation stays zero
  // because the division is refused.
  EXPECT_EQ(t.program.core.parameters.brakingKind, 3);
  EXPECT_EQ(t.program.core.parameters.excitationCurrent, 50);
  EXPECT_EQ(t.model().brakingMode, BrakingMode::Braking);
  EXPECT_EQ(t.model().supplyVoltage, 0.0);
  EXPECT_EQ(t.model().fluxMode, FluxMode::ArmatureCurrent);
  EXPECT_EQ(t.model().stage, 1);
  EXPECT_EQ(t.model().excitationPerUnit, 0.0);
  // The whole menu again.
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
  EXPECT_EQ(t.at(12, 10, 51), "11.Момент холостого хода двигателя, Н*м ...........");
}

TEST(ModeScreens, ApplyBrakingKindIsTheModeOfEachKind) {
  struct Case {
    int kind;
    double U;
    int stage;
  } cases[] = {{1, -1.0, 5}, {2, 0.0, 5}, {3, 0.0, 1}};
  for (const Case& c : cases) {
    ModelInputs model;
    // Starts from the other flux mode, so that the check for ArmatureCurrent proves the function
    // resets it for every kind, kind 3 included. ExcitationCurrent is set later, when the
    // excitation window is left with a usable current.
    model.fluxMode = FluxMode::ExcitationCurrent;
    applyBrakingKind(c.kind, model);
    EXPECT_EQ(model.supplyVoltage, c.U) << "kind " << c.kind;
    EXPECT_EQ(model.stage, c.stage) << "kind " << c.kind;
    EXPECT_EQ(model.brakingMode, BrakingMode::Braking) << "kind " << c.kind;
    EXPECT_EQ(model.fluxMode, FluxMode::ArmatureCurrent) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace edrive
