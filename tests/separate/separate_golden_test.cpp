// The example set and a second drive that uses every branch of the model, pass by
// pass as the run loop makes them, against tables kept in tests/data/separate/ with
// 17 significant digits: each value must agree to the last bit.
//
// The tables were made once with EDRIVE_WRITE_GOLDEN=1 in the environment and
// checked against a separate calculation (tests/data/separate/README.md).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/separate_drive_rig.h"
#include "separate/model/separate_entries.h"

namespace edrive {
namespace {

using namespace separateEntry;
using testing::SeparateDriveRig;

const char* const header = "pass,t,stage,R,I,W1,M12,W2,L,F,M,A,P,efficiency,Ikvt,IkvR";

std::string row(long pass, const SeparateDriveRig& rig) {
  std::string out = std::to_string(pass);
  char buffer[40];
  auto add = [&](double v) {
    std::snprintf(buffer, sizeof buffer, ",%.17g", v);
    out += buffer;
  };
  add(rig.t);
  out += "," + std::to_string(rig.inputs.stage);
  add(rig.model.R);
  for (double v : rig.y) add(v);
  add(rig.model.aux.M);
  add(rig.figures.mechanicalEnergy);
  add(rig.figures.electricalEnergy);
  add(rig.figures.efficiency);
  add(rig.figures.currentSquaredTime);
  add(rig.figures.addedResistanceCurrentSquaredTime);
  return out;
}

// Runs `passes` passes and keeps the rows `keep` asks for (the pass number, and
// whether the pass reported a switch).
void record(SeparateDriveRig& rig, long& pass, long passes, const std::function<bool(long, bool)>& keep,
            std::vector<std::string>& rows, const std::function<bool()>& stop = {}) {
  for (long n = 0; n < passes; ++n) {
    ++pass;
    const int switches = rig.stages.switches;
    rig.pass();
    if (keep(pass, rig.stages.switches != switches)) rows.push_back(row(pass, rig));
    if (stop && stop()) break;
  }
}

std::string dataPath(const std::string& name) { return std::string(EDRIVE_TEST_DATA) + "/separate/" + name; }

void compareWithTable(const std::string& name, const std::vector<std::string>& rows) {
  const std::string path = dataPath(name);
  if (std::getenv("EDRIVE_WRITE_GOLDEN") != nullptr) {
    std::ofstream out(path);
    out << header << '\n';
    for (const std::string& r : rows) out << r << '\n';
    ASSERT_TRUE(out.good()) << path;
    return;
  }
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << "missing " << path;
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, header) << name;
  std::size_t n = 0;
  while (std::getline(in, line)) {
    ASSERT_LT(n, rows.size()) << name << ": the table has more rows than the run";
    if (line != rows[n]) {
      // Name the first column that differs.
      std::stringstream a(line), b(rows[n]), h(header);
      std::string x, y, column;
      while (std::getline(a, x, ',') && std::getline(b, y, ',') && std::getline(h, column, ','))
        if (x != y) break;
      ADD_FAILURE() << name << " row " << n + 1 << " column " << column << ": table " << x << ", model " << y;
      return;
    }
    ++n;
  }
  EXPECT_EQ(n, rows.size()) << name << ": the run has more rows than the table";
}

// The example set of F4: a start by speed through three resistor stages onto the
// natural characteristic. Every pass of the first 100, each switch with the pass
// after it, then every 250th pass up to 4 s.
TEST(SeparateGolden, ExampleStart) {
  SeparateDriveRig rig;
  rig.prepare();
  std::vector<std::string> rows;
  long pass = 0;
  bool afterSwitch = false;
  record(rig, pass, 4000,
         [&](long p, bool switched) {
           const bool keep = p <= 100 || switched || afterSwitch || p % 250 == 0;
           afterSwitch = switched;
           return keep;
         },
         rows);
  EXPECT_EQ(rig.stages.switches, 3);
  compareWithTable("example_start.csv", rows);
}

// An elastic coupling with losses and a reactive load, stages switched by time
// into field weakening, then a counter-current braking continued from the start
// down to zero speed.
TEST(SeparateGolden, ElasticStartWithFieldWeakeningThenCounterCurrent) {
  SeparateDriveRig rig;
  rig.entry(elasticTimeConstant) = 0.002;
  rig.entry(transmissionEfficiency) = 0.9;
  rig.entry(noLoadTorque) = 0.5;
  rig.entry(loadKind) = 2;
  rig.entry(weakenedFieldCurrent) = 0.7;
  rig.entry(fieldTimeConstant) = 0.3;
  rig.entry(stageTime(1)) = 0.3;
  rig.entry(stageTime(2)) = 0.3;
  rig.entry(stageTime(3)) = 0.3;
  rig.entry(weakeningTime) = 0.2;
  rig.parameters.switchingControl = SwitchingControl::ByTime;
  rig.prepare();
  std::vector<std::string> rows;
  long pass = 0;
  bool afterSwitch = false;
  record(rig, pass, 2500,
         [&](long p, bool switched) {
           const bool keep = p <= 20 || switched || afterSwitch || p % 100 == 0;
           afterSwitch = switched;
           return keep;
         },
         rows);
  EXPECT_EQ(rig.stages.switches, 4);
  EXPECT_TRUE(rig.model.fieldWeakening);

  rig.selectBraking(-1.0);
  const long brakingFrom = pass;
  bool stopped = false;
  record(rig, pass, 5000,
         [&](long p, bool) { return p <= brakingFrom + 20 || p % 50 == 0 || rig.y[separateIndex::W2] <= 0.0; },
         rows, [&] { return stopped = rig.y[separateIndex::W2] <= 0.0; });
  EXPECT_TRUE(stopped);
  compareWithTable("elastic_weakening_counter_current.csv", rows);
}

}  // namespace
}  // namespace edrive
