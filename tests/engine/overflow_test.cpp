#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "support/fake_drive_model.h"
#include "results/screen_cells.h"
#include "shell/main_loop.h"
#include "text/runtime_error.h"
#include "program/checked_arithmetic.h"

namespace edrive {
namespace {

using testing::cellsAt;
using testing::FakeProgram;
using testing::iI;
using testing::iW2;

bool allFinite(const StoredSamples& t) {
  for (int j = 1; j <= t.columns(); ++j) {
    const ResultPoint& p = t.column(j);
    if (!std::isfinite(p.W2) || !std::isfinite(p.M) || !std::isfinite(p.I)) return false;
  }
  return true;
}

// The menu's Esc starts the calculation; the step of pass 4 goes wrong as `fault`
// says; the error trap shows its message and the script ends at its key wait.
struct FaultyRun {
  explicit FaultyRun(std::function<void(SimulationState&)> fault, const std::string& tracePath = {})
      : f("Esc", 20.0, 0.002,
          tracePath.empty() ? TraceWriter{} : TraceWriter(tracePath, testing::FakeDriveModel::symbols)) {
    f.model().dynamics = [this, fault](SimulationState& s, double) {
      s.y[iI] = 1.0;
      s.y[iW2] = 0.5;
      if (f.model().passes == 4) fault(s);
    };
    f.rig.run([&] { runMainLoop(f.program, f.trace); });
  }
  FakeProgram f;
};

TEST(RunFaults, AnInfiniteStateIsAnOverflowBeforeAnythingIsStoredOrDrawn) {
  const auto dir = std::filesystem::temp_directory_path() / ("edrive-fault-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string trace = (dir / "t.csv").string();
  FaultyRun run([](SimulationState& s) { s.y[iI] = std::numeric_limits<double>::infinity(); }, trace);
  const HeadlessRig& rig = run.f.rig;
  EXPECT_EQ(cellsAt(rig, 10, 20, 11), " ОШИБКА  6 ");
  EXPECT_EQ(rig.screen.cell(10, 21).colour, 12);
  EXPECT_EQ(cellsAt(rig, 11, 1, 51), "Переполнение. Проверьте правильность параметров ЭП.");
  EXPECT_EQ(rig.screen.textDump().find("inf"), std::string::npos);
  const SimulationState& s = run.f.state();
  EXPECT_TRUE(allFinite(s.samples));
  EXPECT_EQ(s.N, 1);  // passes 1-3 stored in column 1; pass 4 stored nothing
  EXPECT_TRUE(std::isfinite(s.Irange.max));
  // Nothing of the calculation's keys is left on.
  for (int n : {5, 6, 8}) EXPECT_EQ(rig.platform.keys.state(n), KeyEvents::State::Off) << "F" << n;
  // The trace holds the three good steps only.
  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("inf"), std::string::npos);
  int rows = 0;
  for (char c : text.str()) rows += c == '\n';
  EXPECT_EQ(rows, 1 + 3);
  std::filesystem::remove_all(dir);
}

// A zero divisor is error 11 because the step checks it, not by the floating-point
// exception flags (which WebAssembly lacks): so it is 11 on every target, and a
// non-finite state from anything else is 6 even after a division by zero.
TEST(RunFaults, AZeroDivisorIsError11AndAnyOtherNonFiniteStateIsError6) {
  struct Case {
    const char* what;
    std::function<void(SimulationState&)> fault;
    const char* message;
  };
  const Case cases[] = {
      {"checked divisor 0", [](SimulationState& s) { s.y[iW2] = divideChecked(1.0, s.y[iW2] - 0.5); },
       " ОШИБКА  11 "},
      {"unchecked 1/0 - 1/0", [](SimulationState& s) {
         volatile double zero = 0.0;
         s.y[iW2] = 1.0 / zero - 1.0 / zero;
       },
       " ОШИБКА  6 "},
  };
  for (const Case& c : cases) {
    FaultyRun run(c.fault);
    EXPECT_EQ(cellsAt(run.f.rig, 10, 20, 12).substr(0, std::string(c.message).size()), c.message) << c.what;
    EXPECT_TRUE(allFinite(run.f.state().samples)) << c.what;
    EXPECT_EQ(run.f.rig.screen.textDump().find("nan"), std::string::npos) << c.what;
  }
}

TEST(RunFaults, TheModelsOwnErrorReachesTheTrap) {
  FaultyRun run([](SimulationState&) { throw RuntimeError(errnum::divisionByZero); });
  EXPECT_EQ(cellsAt(run.f.rig, 10, 20, 12), " ОШИБКА  11 ");
}

TEST(RunFaults, AFiniteStateWhosePointOverflowsIsAnOverflow) {
  // 1e307 per unit is finite; its pixel row, 232 − 1e307·192 / 4, is not.
  FaultyRun run([](SimulationState& s) { s.y[iI] = 1.0e307; });
  EXPECT_EQ(cellsAt(run.f.rig, 10, 20, 11), " ОШИБКА  6 ");
  EXPECT_EQ(run.f.rig.screen.textDump().find("inf"), std::string::npos);
}

}  // namespace
}  // namespace edrive
