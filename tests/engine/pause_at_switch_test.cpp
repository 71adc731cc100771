// The hold of a start at a stage switch.

#include "run_screens/pause_at_switch.h"

#include <gtest/gtest.h>

#include "support/program_rig.h"
#include "series/screens/series_profile.h"

namespace edrive {
namespace {

using testing::ProgramRig;

// Exactly 48 characters with the leading space, which is why the tests read 48 cells; written from
// column 12, its first visible letter stands in column 13.
const std::string message = " Для продолжения расчета нажмите любую клавишу !";

// A run screen with its live keys: F5 finishes, F8 switches the view.
struct PauseRig : ProgramRig {
  explicit PauseRig(std::string_view keys) : ProgramRig(seriesProfile(), keys) {}

  // Pauses on the graphics screen; true when the pause returned by itself.
  bool pause() {
    // False means the script ran out while the pause was still waiting; true means the lambda ran
    // to its end.
    return rig.run([&] {
      rig.platform.text.setMode(ScreenMode::Graphics);
      bindExitQuestion(program);
      KeyEvents& keys = rig.platform.keys;
      // The handler only raises a flag, so the pause itself has to notice it and stop waiting.
      keys.bindKey(5, [this] { program.core.simulation.finishRequested = true; });
      keys.bindKey(8, [this] {
        program.runView.viewMode =
            program.runView.viewMode == ViewMode::Graph ? ViewMode::Numeric : ViewMode::Graph;
        program.ui.redrawPending = true;
      });
      keys.enableKey(5);
      keys.enableKey(8);
      pauseCalculation(program);
      // Reached only once the pause has returned, so this word on row 20 shows that the run went
      // on.
      rig.platform.text.moveTo(20, 1);
      rig.platform.text.write("after"_cp);
    });
  }

  // The current-values block of the graph view (column 63) or of the table (43).
  std::string valuesBlockCaption(int viewMode) const { return at(3 + 21 * viewMode, 63 - 20 * viewMode, 6); }
  bool rowHas(int r, const std::string& text) const { return rig.row(r).find(text) != std::string::npos; }
};

TEST(PauseCalculation, WaitsWithTheYellowMessageOverTheGraph) {
  PauseRig t("");
  EXPECT_FALSE(t.pause());
  EXPECT_EQ(t.at(1, 12, 48), message);
  EXPECT_EQ(t.colourAt(1, 13), 14);
  EXPECT_EQ(t.valuesBlockCaption(0), "Tc   =");
}

TEST(PauseCalculation, AnyKeyRemovesTheMessageAndTheRunGoesOn) {
  // F2 has no handler in this rig, so it ends the wait like a plain key, unlike F5 and F8.
  for (const char* key : {"Space", "a", "Enter", "Down", "F2"}) {
    PauseRig t(key);
    EXPECT_TRUE(t.pause()) << key;
    EXPECT_EQ(t.at(1, 12, 48), std::string(48, ' ')) << key;
    EXPECT_EQ(t.at(20, 1, 5), "after") << key;
  }
}

TEST(PauseCalculation, KeysTypedBeforeThePauseDoNotEndIt) {
  PauseRig t("x");
  // The key is in the buffer before the pause starts.
  t.rig.run([&] {
    t.rig.platform.text.setMode(ScreenMode::Graphics);
    // Takes the key into the buffer before the pause begins; otherwise "x" would arrive during the
    // wait and end it.
    t.rig.platform.text.idle();
    pauseCalculation(t.program);
  });
  EXPECT_EQ(t.at(1, 12, 48), message);
}

TEST(PauseCalculation, OverTheTableTheMessageStandsAtColumnNine) {
  PauseRig t("");
  t.program.runView.viewMode = ViewMode::Numeric;
  t.pause();
  EXPECT_EQ(t.at(1, 9, 48), message);
}

TEST(PauseCalculation, F5EndsTheWaitAndTheMessageStays) {
  PauseRig t("F5");
  // F5 ends the wait too, but unlike a plain key it leaves the message cells unblanked.
  EXPECT_TRUE(t.pause());
  EXPECT_EQ(t.at(1, 12, 48), message);
  EXPECT_TRUE(t.program.core.simulation.finishRequested);
}

TEST(PauseCalculation, F8RebuildsTheOtherViewAndAsksAgain) {
  PauseRig t("F8");
  // F8 does not count as the awaited key: the view is rebuilt, the wait resumes and the script
  // runs out there.
  EXPECT_FALSE(t.pause());
  // Argument 1 selects the table: row 3 + 21 = 24, column 63 - 20 = 43.
  EXPECT_EQ(t.valuesBlockCaption(1), "Tc   =");
  EXPECT_NE(t.at(2, 10, 10), std::string(10, ' ')) << "the table's labels";
  EXPECT_EQ(t.at(1, 9, 48), message);
  EXPECT_EQ(t.at(30, 15, 44), "F5-завершить расчет, F6-настройка, F8-график");
  EXPECT_EQ(t.colourAt(30, 15), 14);
  EXPECT_FALSE(t.program.ui.redrawPending);

  // The second F8 returns to the graph, so the message moves from column 9 back to 12.
  PauseRig back("F8 F8");
  back.pause();
  EXPECT_EQ(back.at(1, 12, 48), message);
  EXPECT_EQ(back.at(30, 15, 55), "F5-завершить расчет, F6-настройка, F8-числовые значения");
}

TEST(PauseCalculation, DeclinedExitQuestionRebuildsTheRunScreen) {
  PauseRig t("F10 Down Enter");
  // The Enter is used up by the exit question, so it does not also end the pause.
  EXPECT_FALSE(t.pause());
  EXPECT_TRUE(t.rowHas(16, "t,c")) << "the graph's axes drawn again";
  EXPECT_EQ(t.valuesBlockCaption(0), "Tc   =");
  EXPECT_EQ(t.at(9, 31, 20), std::string(20, ' '));
  EXPECT_EQ(t.at(1, 12, 48), message);
}

}  // namespace
}  // namespace edrive
