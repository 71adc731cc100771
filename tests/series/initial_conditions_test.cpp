// Menu item 23 of tulem-98: the initial state typed in physical units, kept per unit.

#include <gtest/gtest.h>

#include "support/series_screens_rig.h"

#include <string>

#include "support/expect_screen.h"
#include "support/program_rig.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"

namespace edrive {
namespace {

using testing::ProgramRig;

using Rig = testing::SeriesScreensRig;

// F4 gives the factors (125 A, 64.4 rad/s, 375 N*m); item 23 is one above item 1.
constexpr const char* openConditions = "F4 Up Enter ";

TEST(InitialConditions, MissingFactorRefusesToOpenAndChangesNothing) {
  Rig message("Up Enter");
  message.program.core.simulation.y = {0.5, 0.5, 0.5, 0.5, 0.5, 0};
  message.runMenu();
  EXPECT_EQ(message.at(12, 29, 24), "Введены не все параметры");

  // Only entry 3 missing: its factor is 0.
  Rig t("Enter 64.4 Enter Down Enter 125 Enter Up Up Enter Space");
  t.program.core.simulation.y = {0.5, 0.5, 0.5, 0.5, 0.5, 0};
  t.runMenu();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(t.y(k), 0.5) << "component " << k;
  EXPECT_FALSE(t.program.core.parameters.initialStateEntered);
  EXPECT_EQ(t.at(1, 34, 12), "[ Tulem'98 ]");
  EXPECT_EQ(t.at(12, 10, 51), "11.Момент холостого хода двигателя, Н*м ...........");
}

TEST(InitialConditions, WindowShowsTheStateTimesItsFactors) {
  Rig t(openConditions);
  t.program.core.simulation.y = {0.8, 0.5, 2.0, -0.4, 1.0, 0};
  t.runMenu();
  // 0.8 · 125 A, 0.5 · 64.4 rad/s, 2.0, −0.4 · 375 N*m, 1.0 · 64.4 rad/s over the menu.
  testing::expectScreen(t.rig, "series/initial_conditions.txt");
  EXPECT_EQ(t.colourAt(6, 10), 14);
  EXPECT_EQ(t.colourAt(6, 28), 14);
  EXPECT_EQ(t.colourAt(12, 23), 14);
  EXPECT_EQ(t.colourAt(7, 12), 2);
}

TEST(InitialConditions, TypedValueIsStoredPerUnitAndTheHighlightGoesBackToTheTop) {
  Rig t(std::string(openConditions) + "Down Enter 32.2 Enter Down Down Down Down Enter 16.1 Enter");
  t.runMenu();
  EXPECT_DOUBLE_EQ(t.y(2), 0.5);
  EXPECT_DOUBLE_EQ(t.y(5), 0.25);
  EXPECT_EQ(t.y(1), 0);
  EXPECT_TRUE(t.program.core.parameters.initialStateEntered);
  EXPECT_EQ(t.at(8, 50, 15), "   32.20000    ");
  EXPECT_EQ(t.at(11, 50, 15), "   16.10000    ");
  EXPECT_EQ(t.colourAt(7, 12), 2);
  EXPECT_EQ(t.colourAt(11, 12), 15);
}

TEST(InitialConditions, EscInAFieldKeepsTheStateExactly) {
  Rig t(std::string(openConditions) + "Enter 7 Esc");
  t.program.core.simulation.y[0] = 0.1;  // 12.5 A: not exact through the factor both ways
  t.runMenu();
  EXPECT_EQ(t.y(1), 0.1);
  EXPECT_TRUE(t.program.core.parameters.initialStateEntered);
}

TEST(InitialConditions, EscRedrawsTheWholeMenu) {
  Rig t(std::string(openConditions) + "Esc");
  t.runMenu();
  // Rows 6 and 12 held the top and bottom frame of the window, so menu text there shows that the
  // window is gone.
  EXPECT_EQ(t.at(6, 10, 51), " 5.Невыключаемое сопротивление якорной цепи, Ом ...");
  EXPECT_EQ(t.at(12, 10, 51), "11.Момент холостого хода двигателя, Н*м ...........");
  EXPECT_EQ(t.colourAt(24, 10), 2);  // the highlight on item 23
}

TEST(InitialConditions, ARatedValueEditedLaterChangesWhatIsShownNotTheState) {
  // 32.2 rad/s at 64.4 rad/s rated, then entry 1 becomes 100: 0.5 per unit is 50.
  Rig t(std::string(openConditions) + "Down Enter 32.2 Enter Esc Down Enter 100 Enter Up Enter");
  // After the first value, Esc leaves to the menu on item 23, Down wraps round to item 1 for the
  // 100, and Up Enter opens the window again.
  t.runMenu();
  EXPECT_EQ(t.entry(1), 100);
  EXPECT_DOUBLE_EQ(t.y(2), 0.5);
  EXPECT_EQ(t.at(8, 50, 11), "   50.00000");
  EXPECT_EQ(t.at(11, 50, 11), "    0.00000");
}

}  // namespace
}  // namespace edrive
