/*
 * Checks the block of current values and the numeric view by reading cells back from a headless
 * graphics screen. Fixed bases, figures and readings go into the display calls, which multiply the
 * relative readings by the bases and format the results through masks, so the expected texts hold
 * those products. The block is checked at both of its placements, and further cases cover zeros,
 * values too wide for their mask, a product beyond a double and rewriting in place.
 */
#include "results/current_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/numeric_view.h"
#include "results/screen_cells.h"
#include "support/expect_screen.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::graphicsScreen;
using testing::trimmedRow;

// These factors turn relative readings into the shown units: 0.9 * 125 gives Iкон 112.5, -0.88 *
// 375 gives Mкон -330 and 1.1 * 64.4 gives Wкон 70.84.
RunBases exampleBases() {
  RunBases b;
  b.ratedCurrent = 125;
  b.ratedTorque = 375;
  b.speedBase = 64.4;
  b.Tc = 0.00002;
  b.Tro = 3.15;
  b.h = 0.002;
  b.Tpp = 20;
  b.Kt = 25;
  return b;
}

// The figures are shown without a base, only rounded by their mask: 98765.4321 appears as
// 98765.432.
RunFigures exampleFigures() {
  RunFigures f;
  f.mechanicalEnergy = 123456.789;
  f.electricalEnergy = 100000000.0;  // too wide for its mask
  f.efficiency = 0.8125;
  f.currentSquaredTime = 98765.4321;
  f.addedResistanceCurrentSquaredTime = 4321.5;
  return f;
}

// W1 and W2 differ on purpose of the check: taking W1 for Wкон would show 67.62 instead of 70.84.
ModelReadings exampleReadings() {
  ModelReadings r;
  r.t = 21.002;
  r.I = 0.9;
  r.W1 = 1.05;
  r.L = 12.3456;
  r.M12 = 0.75;
  r.W2 = 1.1;
  r.M = -0.88;
  return r;
}

// The eleven lines of the block as the user reads them, one text per line.
const std::vector<std::string> blockLines = {
    "t    =   21.00200", "Tc   =    0.00002", "Tро  =    3.15000", "Iкон =  112.50000",
    "Mкон = -330.00000", "Wкон =   70.84000", "A    =  123456.789", "Р    =%100000000.000",
    "Iквt =   98765.432", "IквR =    4321.500", "L    =      12.346"};

TEST(ShowCurrentValues, OverTheGraphTheMovingLinesStandAtColumn63) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  showCurrentValues(rig.platform, ViewMode::Graph, exampleBases(), exampleFigures(), exampleReadings());
  for (int k = 1; k <= 6; ++k) {
    const std::string& line = blockLines[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(trimmedRow(rig, k + 1), std::string(62, ' ') + line) << "line " << k;
  }
  for (int k = 7; k <= 11; ++k) {
    const std::string& line = blockLines[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(trimmedRow(rig, k + 17), std::string(14, ' ') + line) << "line " << k;
  }
  EXPECT_EQ(rig.screen.cell(2, 63).colour, 15);
}

TEST(ShowCurrentValues, UnderTheNumericViewTheMovingLinesStandAtRows23To28) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  showCurrentValues(rig.platform, ViewMode::Numeric, exampleBases(), exampleFigures(), exampleReadings());
  EXPECT_EQ(cellsAt(rig, 23, 43, 17), blockLines[0]);
  EXPECT_EQ(cellsAt(rig, 24, 43, 17), blockLines[1]);
  EXPECT_EQ(cellsAt(rig, 28, 43, 17), blockLines[5]);
  EXPECT_EQ(cellsAt(rig, 24, 15, 18), blockLines[6]);
  EXPECT_EQ(cellsAt(rig, 28, 15, 18), blockLines[10]);
  // Row 2 is where Graph mode puts the first line; it must stay empty here.
  EXPECT_EQ(trimmedRow(rig, 2), "");
}

TEST(ShowCurrentValues, RigidCouplingShowsZeroWithTheMasksBlanks) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  RunBases b = exampleBases();
  b.Tc = 0;
  showCurrentValues(rig.platform, ViewMode::Graph, b, RunFigures{}, ModelReadings{});
  EXPECT_EQ(cellsAt(rig, 3, 63, 17), "Tc   =    0.00000");
  EXPECT_EQ(cellsAt(rig, 24, 15, 18), "A    =       0.000");
}

// A speed too wide for "Wкон =#####.#####" keeps its "%" and leading digits up
// to the end of the row and leaves the next row alone.
TEST(ShowCurrentValues, AValueTooWideIsCutAtTheEndOfItsRow) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  ModelReadings r = exampleReadings();
  // Dividing by the speed base makes the shown product -250834.158. With five decimals and the "%"
  // it needs 14 cells, but from column 69 to column 80 there are 12, so the last two zeros are
  // lost.
  r.W2 = -250834.158 / 64.4;
  showCurrentValues(rig.platform, ViewMode::Graph, exampleBases(), exampleFigures(), r);
  EXPECT_EQ(trimmedRow(rig, 7), std::string(62, ' ') + "Wкон =%-250834.158");
  EXPECT_EQ(trimmedRow(rig, 8), "");
}

TEST(ShowCurrentValues, AnOverflowingProductIsAnOverflowNotAPercentSign) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  ModelReadings r = exampleReadings();
  r.I = 1.0e307;  // times 125 A is beyond a double
  try {
    showCurrentValues(rig.platform, ViewMode::Graph, exampleBases(), exampleFigures(), r);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 6);
  }
  // The error number alone would not show whether an infinite value had reached the screen before
  // the throw.
  EXPECT_EQ(rig.screen.textDump().find("inf"), std::string::npos);
}

// Both lines must land exactly where showCurrentValues puts them in Graph mode, so that the two
// calls can write over each other.
TEST(ShowLiveTimeAndPath, WritesTheBlocksTimeAndPathLines) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  showLiveTimeAndPath(rig.platform, exampleReadings());
  EXPECT_EQ(trimmedRow(rig, 2), std::string(62, ' ') + blockLines[0]);
  EXPECT_EQ(trimmedRow(rig, 28), std::string(14, ' ') + blockLines[10]);
}

TEST(NumericView, LabelsValuesAndBlockAsAWholeScreen) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  showNumericLabels(rig.platform);
  showNumericValues(rig.platform, exampleBases(), exampleFigures(), exampleReadings());
  showCurrentValues(rig.platform, ViewMode::Numeric, exampleBases(), exampleFigures(), exampleReadings());
  testing::expectScreen(rig, "results/numeric_view.txt");
}

// The labels are drawn once and the values twice. The second time, 0.5000, is padded to 12 cells,
// so its blanks erase the leading digits of 21.0020.
TEST(NumericView, ValuesAreRewrittenInPlaceAndLabelsStay) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  showNumericLabels(rig.platform);
  showNumericValues(rig.platform, exampleBases(), exampleFigures(), exampleReadings());
  ModelReadings later = exampleReadings();
  later.t = 0.5;
  showNumericValues(rig.platform, exampleBases(), exampleFigures(), later);
  EXPECT_EQ(cellsAt(rig, 2, 60, 12), "      0.5000");
  EXPECT_EQ(cellsAt(rig, 2, 10, 8), "Время, с");
  EXPECT_EQ(cellsAt(rig, 13, 60, 12), std::string(12, ' '));  // the label's second row
}

// The number takes 13 characters and the sign one more, so 14 cells are read to see that no digit
// is cut.
TEST(NumericView, AValueTooWideGetsThePercentSign) {
  HeadlessRig rig("");
  graphicsScreen(rig);
  RunFigures f;
  f.mechanicalEnergy = 12345678.9;
  showNumericValues(rig.platform, exampleBases(), f, exampleReadings());
  EXPECT_EQ(cellsAt(rig, 9, 60, 14), "%12345678.9000");
}

}  // namespace
}  // namespace edrive
