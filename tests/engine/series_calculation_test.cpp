#include "engine/series_run_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "params/parameter_set.h"
#include "results/screen_cells.h"
#include "series/series_profile.h"
#include "shell/platform/headless/headless_rig.h"

namespace edrive {
namespace {

using testing::cellsAt;

// tulem-98 with the real series model and the example set (F4), started from the
// menu's Esc; the keys go on through the stage pauses.
struct SeriesProgram {
  explicit SeriesProgram(std::string_view script, const Options& options = {})
      : rig(script), calculation(makeSeriesCalculation(options)), program(rig.platform, seriesProfile(), hooks()) {
    loadExampleSet(program.parameters, program.model, program.staticTorqueLine, program.profile);
    rig.platform.text.setMode(ScreenMode::Graphics);
  }
  ProgramHooks hooks() {
    ProgramHooks h;
    attachCalculation(h, calculation);
    return h;
  }
  bool calculate() {
    return rig.run([&] {
      if (program.hooks.prepareRun(program) == RunPreparation::run) {
        program.platform.text.clearScreen();
        program.hooks.runTransient(program);
      }
    });
  }

  HeadlessRig rig;
  std::shared_ptr<Calculation> calculation;
  DriveProgram program;
};

TEST(SeriesCalculation, TheExampleStartRunsThroughItsStagesToTheResultView) {
  // Two stage switches (w1 = 15, w2 = 30 rad/s), each waiting for a key.
  SeriesProgram p("x x");
  EXPECT_FALSE(p.calculate());  // the script ends in the result view
  const SimulationState& s = p.program.simulation;
  EXPECT_EQ(cellsAt(p.rig, 30, 4, 9), "F1-помощь");
  EXPECT_GE(s.t, 21.0);
  EXPECT_EQ(s.N, 526);
  EXPECT_EQ(p.program.model.stage, 3);  // w3 = 1000 rad/s is never reached
  // Ф1 of the example set went into entry 28.
  EXPECT_NEAR(p.program.parameters.entry[seriesEntry::firstKneeFlux], 0.47, 0.01);
  // The drive has started: the working member turns near its rated speed.
  EXPECT_GT(s.y[seriesState::W2], 0.5);
  EXPECT_GT(s.figures.A, 0.0);
  // The result view fitted its scales to the run.
  EXPECT_GE(s.currentTorqueScale, 1);
  EXPECT_LE(s.currentTorqueScale, 4);
}

}  // namespace
}  // namespace edrive
