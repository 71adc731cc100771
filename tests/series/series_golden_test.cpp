// Golden tables of the example drive, every value with 17 significant digits: a
// start from rest over the whole time axis, and the three brakings from where the
// start ended. They pin the arithmetic to the last digit; a change that alters
// any of it must explain itself. EDRIVE_UPDATE_GOLDEN=1 rewrites the files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "text/float_chars.h"
#include "series_example.h"
#include "support/temp_dir.h"

namespace edrive {
namespace {

const std::string dataDir = std::string(EDRIVE_TEST_DATA) + "/series/";

void put(std::string& out, double v) {
  char buffer[32];
  const auto r = toCharsGeneral(buffer, buffer + sizeof buffer, v, 17);
  out.append(buffer, r.ptr);
}

const char* header = "pass,t,stage,R,I,W1,L,M12,W2,M,flux,Mc,dM,Mpc,A,P,efficiency,Ikvt,IkvR\n";

void putRow(std::string& out, int pass, const SeriesMotorModel& m) {
  const SeriesModelState& s = m.state;
  out += std::to_string(pass);
  out += ',';
  put(out, s.t);
  out += ',';
  out += std::to_string(s.stage);
  for (double v : {s.R, s.y[0], s.y[1], s.y[2], s.y[3], s.y[4], s.aux.M, s.aux.flux, s.aux.Mc, s.aux.dM,
                   s.aux.Mpc, s.figures.mechanicalEnergy, s.figures.electricalEnergy, s.figures.efficiency, s.figures.currentSquaredTime, s.figures.addedResistanceCurrentSquaredTime}) {
    out += ',';
    put(out, v);
  }
  out += '\n';
}

// The run loop's passes while t < 1.05·Tпп (or, braking, until W2 ≤ 0): the first
// `first` passes, every `every`-th, the passes around each switch, and the last.
std::string run(SeriesMotorModel& m, double Tpp, bool braking, int first, int every) {
  std::string out;
  testing::StageRecorder events;
  int pass = 0;
  int lastSwitch = -10;
  bool written = false;
  while (m.state.t < 1.05 * Tpp) {
    ++pass;
    events.pass = pass;
    const int switches = events.switches;
    advanceStage(m.state, m.stages, events);
    integrateStep(m.state, m.coefficients, m.curve);
    accumulateFigures(m.state, m.coefficients);
    if (events.switches > switches) lastSwitch = pass;
    const bool stop = braking && m.state.y[seriesState::W2] <= 0.0;
    written = pass <= first || pass % every == 0 || pass - lastSwitch <= 1 || stop;
    if (written) putRow(out, pass, m);
    if (stop) break;
  }
  if (!written) putRow(out, pass, m);
  return out;
}

std::string startTable(SeriesMotorModel& m) {
  return header + run(m, 20.0, false, 30, 100);
}

std::string brakingTable(const SeriesMotorModel& started) {
  struct Kind {
    int brakingKind;
    double U;
    FluxMode fluxMode;
  };
  // Counter-current; dynamic self-excited; dynamic with independent excitation of
  // 125 A, the rated current.
  const Kind kinds[] = {{1, -1.0, FluxMode::ArmatureCurrent}, {2, 0.0, FluxMode::ArmatureCurrent}, {3, 0.0, FluxMode::ExcitationCurrent}};
  std::string out = std::string("kind,") + header;
  for (const Kind& k : kinds) {
    SeriesMotorModel m = started;
    // The continued calculation: past the end of its axis, time starts again at 0.
    m.state.t = 0.0;
    m.state.stage = 5;
    m.coefficients.U = k.U;
    m.coefficients.brakingMode = BrakingMode::Braking;
    m.coefficients.fluxMode = k.fluxMode;
    m.coefficients.Ivozb = 1.0;
    std::istringstream rows(run(m, 20.0, true, 10, 25));
    for (std::string line; std::getline(rows, line);) out += std::to_string(k.brakingKind) + "," + line + "\n";
  }
  return out;
}

void compareWithGolden(const std::string& name, const std::string& produced) {
  const std::string path = dataDir + name;
  if (const char* update = std::getenv("EDRIVE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << produced;
    GTEST_SKIP() << "rewrote " << path;
  }
  const std::string golden = testing::readBytes(path);
  ASSERT_FALSE(golden.empty()) << path << " is missing";
  std::istringstream want(golden), got(produced);
  std::string w, g;
  int line = 0;
  while (std::getline(want, w)) {
    ++line;
    ASSERT_TRUE(std::getline(got, g)) << name << ": ends before line " << line;
    ASSERT_EQ(g, w) << name << ", line " << line;
  }
  EXPECT_FALSE(std::getline(got, g)) << name << ": more lines than the golden table";
}

TEST(SeriesGolden, ExampleStart) {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  compareWithGolden("example_start.csv", startTable(m));
}

TEST(SeriesGolden, ExampleBrakings) {
  SeriesMotorModel m = testing::preparedModel(testing::exampleParameters());
  (void)startTable(m);
  compareWithGolden("example_brakings.csv", brakingTable(m));
}

}  // namespace
}  // namespace edrive
