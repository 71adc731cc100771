#include "series/model/series_drive_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "program/parameter_set.h"
#include "results/screen_cells.h"
#include "series/model/series_entries.h"
#include "series/screens/series_profile.h"
#include "support/program_rig.h"
#include "shell/main_loop.h"
#include "support/headless_rig.h"

namespace edrive {
namespace {

using testing::cellsAt;

// tulem-98 with the real series model and the example set (F4), started from the
// menu's Esc; the keys go on through the stage pauses.
struct SeriesProgram : testing::ProgramRig {
  explicit SeriesProgram(std::string_view script, const std::string& tracePath = {})
      : ProgramRig(seriesProfile(), script, {}, tracePath) {
    loadExampleSet(program.core.parameters, program.core.inputs, program.core.staticTorqueLine, program.core.drive);
    rig.platform.text.setMode(ScreenMode::Graphics);
  }
};

TEST(SeriesCalculation, TheExampleStartRunsThroughItsStagesToTheResultView) {
  // Two stage switches (w1 = 15, w2 = 30 rad/s), each waiting for a key.
  SeriesProgram p("x x");
  EXPECT_FALSE(p.calculate());  // the script ends in the result view
  const SimulationState& s = p.program.core.simulation;
  EXPECT_EQ(cellsAt(p.rig, 30, 4, 9), "F1-помощь");
  EXPECT_GE(s.t, 21.0);
  EXPECT_EQ(s.N, 526);
  EXPECT_EQ(p.program.core.inputs.stage, 3);  // w3 = 1000 rad/s is never reached
  // Ф1 of the example set went into entry 28.
  EXPECT_NEAR(p.program.core.parameters.entry[seriesEntry::firstKneeFlux], 0.47, 0.01);
  // The drive has started: the working member turns near its rated speed.
  EXPECT_GT(s.y[seriesState::W2], 0.5);
  EXPECT_GT(s.figures.mechanicalEnergy, 0.0);
  // The result view fitted its scales to the run.
  EXPECT_GE(p.program.runView.graph.currentTorqueScale, 1);
  EXPECT_LE(p.program.runView.graph.currentTorqueScale, 4);
}

// The menu's Esc with a parameter set that the preparation cannot convert.
std::string preparationWith(int entry, double value, int cells) {
  SeriesProgram p("Esc");
  p.program.core.parameters.entry[static_cast<std::size_t>(entry)] = value;
  p.rig.run([&] { runMainLoop(p.program); });
  return cellsAt(p.rig, 10, 20, cells);
}

TEST(SeriesCalculation, FaultsOfThePreparationReachTheErrorTrap) {
  // Rн = Uн / Iн beyond a double: 6; Rя = Rн makes Ф1 divide by zero: 11.
  EXPECT_EQ(preparationWith(seriesEntry::ratedVoltage, 1e300, 11), " ОШИБКА  6 ") << "Uн";
  EXPECT_EQ(preparationWith(seriesEntry::fixedResistance, 220.0 / 125.0, 12), " ОШИБКА  11 ") << "Rя = Rн";
}

TEST(SeriesCalculation, RefusedParameterSetsShowTheirWindowsInOrder) {
  struct Case {
    const char* what;
    int entry;
    double value;
    const char* first;  // the window's first line
  };
  const Case cases[] = {
      {"h = 0", seriesEntry::integrationStep, 0.0, "Введены не все параметры"},
      {"Tя = 0", seriesEntry::armatureTimeConstant, 0.0, "Введены не все параметры"},
      {"Tпп < 0", seriesEntry::transientTime, -1.0, "Введены не все параметры"},
      {"TL = 0", seriesEntry::pathConstant, 0.0, "Введены не все параметры"},
      {"Tро = 0 elastic", seriesEntry::memberTimeConstant, 0.0, "Введены не все параметры"},
      {"Iн = 0", seriesEntry::ratedCurrent, 0.0, "Введены не все параметры"},
      {"zero knee speed", seriesEntry::kneeSpeed(3), 0.0, "Проверьте правильность"},
  };
  for (const Case& c : cases) {
    SeriesProgram p("Esc");
    p.program.core.parameters.entry[static_cast<std::size_t>(c.entry)] = c.value;
    const double before = p.program.core.parameters.entry[seriesEntry::firstKneeFlux];
    p.rig.run([&] { runMainLoop(p.program); });
    const std::string line = p.rig.row(12);
    EXPECT_NE(line.find(c.first), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(p.program.core.parameters.entry[seriesEntry::firstKneeFlux], before) << c.what;
    EXPECT_EQ(p.program.core.simulation.N, 0) << c.what;
  }
}

TEST(SeriesCalculation, ARigidCouplingDoesNotNeedTheMechanicalTimeConstants) {
  SeriesProgram p("x x");
  p.program.core.parameters.entry[seriesEntry::elasticTimeConstant] = 0.0;
  p.program.core.parameters.entry[seriesEntry::memberTimeConstant] = 0.0;
  p.calculate();
  EXPECT_EQ(p.program.core.simulation.N, 526);
}

TEST(SeriesCalculation, TheCatalogueCheckComesBeforeTheMissingParameters) {
  SeriesProgram p("Esc");
  p.program.core.parameters.entry[seriesEntry::integrationStep] = 0.0;
  p.program.core.parameters.entry[seriesEntry::kneeCurrent(1)] = 0.0;
  p.rig.run([&] { runMainLoop(p.program); });
  EXPECT_NE(p.rig.row(12).find("Проверьте правильность"), std::string::npos);
}

}  // namespace
}  // namespace edrive
