#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "support/fake_drive_model.h"
#include "results/screen_cells.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::FakeProgram;
using testing::iI;
using testing::iW2;

// A short run (stopped at 1 s) with a current of 2.5 and a speed of 1.5 per unit.
FakeProgram& shortRun(FakeProgram& f) {
  f.program.core.run.stopTime = 1.0;
  f.program.core.run.stopTimeArmed = true;
  f.model().dynamics = [](SimulationState& s, double) {
    s.y[iI] = 2.5;
    s.y[iW2] = 1.5;
  };
  f.model().M = 0.5;
  return f;
}

// What the result view looks like from inside, recorded by F2 (a key the view
// leaves alone, bound to the probe) at the end of a script: once the script is used
// up the program ends, and leaving the view on the way out resets it.
struct ViewProbe {
  int calls = 0;
  int currentTorqueScale = 0, speedScale = 0;
  bool blackAndWhite = false;
  std::array<KeyEvents::State, 11> keys{};
};

void installProbe(FakeProgram& f, ViewProbe& probe) {
  f.rig.platform.keys.enableKey(2);
  f.rig.platform.keys.bindKey(2, [&probe, &p = f.program] {
    ++probe.calls;
    probe.currentTorqueScale = p.runView.graph.currentTorqueScale;
    probe.speedScale = p.runView.graph.speedScale;
    probe.blackAndWhite = p.runView.graph.blackAndWhite;
    for (int n = 1; n <= 10; ++n) probe.keys[static_cast<std::size_t>(n)] = p.platform.keys.state(n);
  });
}

bool onlyColours(const ScreenBuffer& screen, std::initializer_list<int> colours, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = 81; x < 600; ++x) {
      const int p = screen.pixel(x, y);
      bool ok = false;
      for (int c : colours) ok = ok || p == c;
      if (!ok) return false;
    }
  return true;
}

TEST(ResultView, FitsTheScalesAndDrawsTheStoredCurves) {
  FakeProgram f("F2");
  ViewProbe probe;
  installProbe(f, probe);
  shortRun(f).calculate();
  EXPECT_EQ(probe.currentTorqueScale, 3);
  EXPECT_EQ(probe.speedScale, 2);
  EXPECT_EQ(cellsAt(f.rig, 3, 2, 2), " 3");
  EXPECT_EQ(cellsAt(f.rig, 4, 8, 2), " 2");
  // The current 2.5 on scale 3 stands at y = 232 − 160 = 72, the speed 1.5 on scale 2 at 106.
  EXPECT_EQ(f.rig.screen.pixel(100, 72), 10);
  EXPECT_EQ(f.rig.screen.pixel(100, 106), 12);
  EXPECT_EQ(cellsAt(f.rig, 2, 63, 17), "t    =    1.00000");
  EXPECT_EQ(cellsAt(f.rig, 26, 71, 8), "TULEM-98");
  EXPECT_EQ(f.rig.screen.cell(30, 4).colour, 14);
}

TEST(ResultView, ASingleStoredColumnDrawsNoCurve) {
  FakeProgram f("");
  shortRun(f);
  f.program.core.run.stopPath = 0.0;  // stops after the first step
  f.program.core.run.stopPathArmed = true;
  f.calculate();
  EXPECT_EQ(f.state().N, 1);
  for (int x = 81; x <= 83; ++x) {
    EXPECT_EQ(f.rig.screen.pixel(x, 72), 0) << x;   // current 2.5 on scale 3
    EXPECT_EQ(f.rig.screen.pixel(x, 106), 0) << x;  // speed 1.5 on scale 2
  }
}

TEST(ResultView, F7TurnsTheCurvesWhiteAndBackAgain) {
  FakeProgram white("F7 F2");
  ViewProbe probe;
  installProbe(white, probe);
  shortRun(white).calculate();
  EXPECT_TRUE(probe.blackAndWhite);
  EXPECT_EQ(white.rig.screen.pixel(100, 72), 15);
  EXPECT_EQ(white.rig.screen.pixel(100, 106), 15);
  EXPECT_EQ(white.rig.screen.cell(2, 2).colour, 15);
  EXPECT_EQ(white.rig.screen.cell(2, 9).colour, 15);
  EXPECT_TRUE(onlyColours(white.rig.screen, {0, 15}, 50, 220));

  FakeProgram colour("F7 F7 F2");
  ViewProbe again;
  installProbe(colour, again);
  shortRun(colour).calculate();
  EXPECT_EQ(again.calls, 1);
  EXPECT_FALSE(again.blackAndWhite);
  EXPECT_EQ(colour.rig.screen.pixel(100, 72), 10);
  EXPECT_EQ(colour.rig.screen.cell(2, 2).colour, 11);
}

TEST(ResultView, F9LeavesWithTheRunScalesColourAndNoKeysOfTheView) {
  FakeProgram f("F7 F9");
  EXPECT_TRUE(shortRun(f).calculate());  // runTransient came back by itself
  const RunViewState& v = f.view();
  EXPECT_EQ(v.graph, GraphScales{});  // 4, 1, in colour
  EXPECT_FALSE(v.leaveResultView);
  EXPECT_FALSE(v.continueRequested);
  for (int n : {1, 5, 6, 7, 8, 9})
    EXPECT_EQ(f.rig.platform.keys.state(n), KeyEvents::State::Off) << "F" << n;
  EXPECT_EQ(f.rig.platform.keys.state(10), KeyEvents::State::Off);  // not ours to touch
}

TEST(ResultView, F5ContinuesOnTheRunScalesInColour) {
  // Continue from a black-and-white result view; look at the continued run's screen.
  FakeProgram f("F7 F5");
  shortRun(f);
  int scaleDuringRun = 0;
  bool whiteDuringRun = true;
  int livePixel = -1;
  f.model().dynamics = [&](SimulationState& s, double) {
    s.y[iI] = 2.5;
    s.y[iW2] = 1.5;
    if (s.t > 1.5 && scaleDuringRun == 0) {
      scaleDuringRun = f.view().graph.currentTorqueScale;
      whiteDuringRun = f.view().graph.blackAndWhite;
      livePixel = f.rig.screen.pixel(100, 112);  // the stored current 2.5 on scale 4
    }
  };
  f.calculate();
  EXPECT_EQ(scaleDuringRun, 4);
  EXPECT_FALSE(whiteDuringRun);
  EXPECT_EQ(livePixel, 10);
  EXPECT_GE(f.state().t, 21.0);  // the continued run went on to the end of the same axis
  EXPECT_EQ(f.state().N, 526);
}

TEST(ResultView, F5AfterTheEndOfTheAxisStartsANewAxisWithTheStateCarriedOn) {
  FakeProgram f("F5");
  f.model().dynamics = [](SimulationState& s, double h) { s.y[iW2] += h; };
  f.calculate();
  // Two whole axes: the second started at t = 0 with the speed the first reached.
  EXPECT_GE(f.state().t, 21.0);
  EXPECT_LT(f.state().t, 21.01);
  EXPECT_EQ(f.state().N, 526);
  // The first axis ended at t = 21.002; column 1 of the next keeps its step at 0.038 s.
  EXPECT_NEAR(f.state().samples.column(1).W2, 21.002 + 0.038, 1e-6);
  EXPECT_NEAR(f.state().y[iW2], 42.004, 1e-6);
}

TEST(ResultView, HelpThenAKeyRedrawsTheViewWithItsKeysOn) {
  FakeProgram f("F1 x F2");
  ViewProbe probe;
  installProbe(f, probe);
  shortRun(f).calculate();
  EXPECT_EQ(cellsAt(f.rig, 30, 4, 9), "F1-помощь");
  EXPECT_EQ(probe.calls, 1);
  for (int n : {1, 5, 6, 7, 9})
    EXPECT_EQ(probe.keys[static_cast<std::size_t>(n)], KeyEvents::State::On) << "F" << n;
  EXPECT_FALSE(f.program.ui.redrawPending);
}

TEST(ResultView, HelpShowsTheAfterRunPage) {
  FakeProgram f("F1");
  shortRun(f).calculate();
  // The help page waits for its key, over the view; its frame is magenta.
  bool magentaFrame = false;
  for (int r = 1; r <= 30; ++r)
    for (int c = 1; c <= 80; ++c) magentaFrame = magentaFrame || f.rig.screen.cell(r, c).colour == 5;
  EXPECT_TRUE(magentaFrame);
}

TEST(ResultView, F8OpensTheListingAndF6TheSpeedWindowAndEscComesBack) {
  FakeProgram listing("F8");
  shortRun(listing).calculate();
  EXPECT_NE(listing.rig.row(12).find("Вывод на принтер"), std::string::npos) << listing.rig.row(12);

  FakeProgram speed("F6");
  shortRun(speed).calculate();
  EXPECT_EQ(cellsAt(speed.rig, 8, 31, 16), "Скорость расчета");

  FakeProgram back("F6 Esc");
  shortRun(back).calculate();
  EXPECT_EQ(cellsAt(back.rig, 30, 4, 9), "F1-помощь");
  EXPECT_EQ(back.rig.row(8).find("Скорость расчета"), std::string::npos);
}

TEST(RunScreen, F8TwiceRedrawsTheCurvesSoFarAsLinesOnTheRunScales) {
  // One step every 5 columns: live points are 5 pixels apart, redrawn curves joined.
  FakeProgram f("~10 F8 ~1 F8", 20.0, 0.2);
  f.program.core.run.stopTime = 12.0;
  f.program.core.run.stopTimeArmed = true;
  std::optional<ViewMode> viewAfterRedraw;
  std::string rowAfterRedraw;
  f.model().dynamics = [&](SimulationState& s, double) {
    s.y[iI] = 1.0;  // y = 184 on the run scale
    if (f.model().passes == 40) {
      viewAfterRedraw = f.view().viewMode;
      for (int x = 81; x <= 200; ++x) rowAfterRedraw += f.rig.screen.pixel(x, 184) == 10 ? '#' : '.';
    }
  };
  f.calculate();
  EXPECT_EQ(viewAfterRedraw, ViewMode::Graph);
  // The columns stored by the redraw (about 55, t up to 2.2 s) are joined lines.
  EXPECT_EQ(rowAfterRedraw.substr(0, 50), std::string(50, '#'));
  // After the redraw the live points go on 5 pixels apart.
  EXPECT_NE(rowAfterRedraw.find("#....#....#....#", 50), std::string::npos) << rowAfterRedraw;
}

}  // namespace
}  // namespace edrive
