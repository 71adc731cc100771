// The co-simulation units under the project's own importer: the whole example run
// against the program's --batch trace bit for bit, refused sets and run-time
// errors, instances side by side, the load-torque input and the end of a braking.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_program.h"
#include "fmu/fmu_host.h"
#include "support/temp_dir.h"

namespace edrive::fmuhost {
namespace {

using testing::TempDir;

struct ProgramCase {
  std::string name;
  std::string executable;
  std::string unit;
  std::string speedBase;  // the entry the speeds are per unit of
};

const std::vector<ProgramCase>& programs() {
  static const std::vector<ProgramCase> list = {
      {"tulem-98", EDRIVE_TULEM_BUILT, EDRIVE_TULEM_FMU, "ratedSpeed"},
      {"kasin-98", EDRIVE_KASIN_BUILT, EDRIVE_KASIN_FMU, "noLoadSpeed"},
  };
  return list;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream s(line);
  std::string f;
  while (std::getline(s, f, ',')) fields.push_back(f);
  return fields;
}

// What --batch calculated: its trace, per unit, and the figures of runs.csv.
struct BatchRun {
  std::map<std::string, std::size_t> column;
  std::vector<std::vector<double>> rows;
  std::map<std::string, double> figures;
  std::map<std::string, double> entries;  // by field name, as runs.csv has them after the preparation

  double at(std::size_t row, const std::string& name) const { return rows[row][column.at(name)]; }
};

BatchRun runBatch(const ProgramCase& p, const std::string& extra = {}) {
  TempDir dir("fmu-batch-" + p.name);
  const auto run = e2e::runCommand("cd " + e2e::shellQuote(dir.path.string()) + " && " +
                                   e2e::shellQuote(p.executable) + " --batch --example --trace trace.csv --results r" +
                                   extra);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  BatchRun b;
  std::ifstream trace(dir / "trace.csv");
  std::string line;
  std::getline(trace, line);
  const auto header = split(line);
  for (std::size_t i = 0; i < header.size(); ++i) b.column[header[i]] = i;
  while (std::getline(trace, line)) {
    std::vector<double> row;
    for (const std::string& f : split(line)) row.push_back(std::stod(f));
    b.rows.push_back(row);
  }
  std::ifstream runs(dir / "r/runs.csv");
  std::string first, last;
  while (std::getline(runs, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first.empty()) first = line;
    if (!line.empty()) last = line;
  }
  const auto names = split(first);
  const auto fields = split(last);
  // The numbered entries stand between the stamp and the run's settings (mode, braking
  // kind, initial state), which come before the outcome.
  for (std::size_t i = 3; i < names.size() && i < fields.size() && names[i] != "mode" && names[i] != "outcome"; ++i)
    b.entries[names[i]] = std::stod(fields[i]);
  const char* figures[] = {"A", "P", "efficiency", "Ikvt", "IkvR"};
  for (std::size_t k = 0; k < 5 && fields.size() >= 5; ++k)
    b.figures[figures[k]] = std::stod(fields[fields.size() - 5 + k]);
  return b;
}

// The unit's outputs after whole step `row` against the trace's per-unit values
// times the bases, every bit.
void expectRow(Instance& in, const Unit& unit, const ProgramCase& p, const BatchRun& b, std::size_t row) {
  const double In = *unit.variable("ratedCurrent").start;
  const double Mn = *unit.variable("ratedTorque").start;
  const double Wb = *unit.variable(p.speedBase).start;
  const std::string where = p.name + " step " + std::to_string(row + 1);
  ASSERT_EQ(in.get("I"), b.at(row, "I") * In) << where;
  ASSERT_EQ(in.get("M"), b.at(row, "M") * Mn) << where;
  ASSERT_EQ(in.get("W1"), b.at(row, "W1") * Wb) << where;
  ASSERT_EQ(in.get("W2"), b.at(row, "W2") * Wb) << where;
  ASSERT_EQ(in.get("M12"), b.at(row, "M12") * Mn) << where;
  ASSERT_EQ(in.get("L"), b.at(row, "L")) << where;
  ASSERT_EQ(in.get("stage"), b.at(row, "stage")) << where;
  if (b.column.count("F")) {
    ASSERT_EQ(in.get("F"), b.at(row, "F")) << where;
  }
}

// Steps the instance in communication steps of `ratio`·h to the end of the batch
// run, comparing at every communication point with the last whole step in it; the
// last communication step is shortened to end with the batch run's last step.
void followBatch(Instance& in, const Unit& unit, const ProgramCase& p, const BatchRun& b, double ratio) {
  const double h = *unit.variable("integrationStep").start;
  const double H = ratio * h;
  double t = 0.0;
  for (int k = 1;; ++k) {
    auto steps = static_cast<std::size_t>(std::floor(k * ratio + 1e-9));
    const bool last = steps >= b.rows.size();
    const double size = last ? (static_cast<double>(b.rows.size()) - (k - 1) * ratio) * h : H;
    if (last) steps = b.rows.size();
    ASSERT_EQ(in.doStep(t, size), fmi2OK) << in.joinedLog();
    t += size;
    if (steps > 0) expectRow(in, unit, p, b, steps - 1);
    if (::testing::Test::HasFatalFailure() || last) break;
  }
}

TEST(FmuUnit, TheWholeExampleRunEqualsTheBatchTraceAtEveryCommunicationPoint) {
  for (const ProgramCase& p : programs()) {
    const BatchRun batch = runBatch(p);
    ASSERT_GT(batch.rows.size(), 5000u) << p.name;
    const Unit unit(p.unit);
    EXPECT_EQ(unit.modelName, p.name);
    EXPECT_EQ(unit.generationTool, "edrive " EDRIVE_VERSION);
    // The default experiment is the batch run: it stops at its last step.
    EXPECT_EQ(unit.defaultStopTime, batch.rows.back()[batch.column.at("t")]) << p.name;
    // Every entry is a variable by its field name; a parameter starts at the example
    // set's value, a calculated one reads what the preparation made of it.
    ASSERT_EQ(batch.entries.size(), static_cast<std::size_t>(p.name == "tulem-98" ? 70 : 32));
    {
      Instance in(unit, "entries");
      ASSERT_EQ(in.initialise(), fmi2OK) << in.joinedLog();
      for (const auto& [name, value] : batch.entries) {
        const HostVariable& v = unit.variable(name);
        if (v.causality == "parameter") {
          EXPECT_EQ(v.start, value) << name;
        } else {
          EXPECT_EQ(v.causality, "calculatedParameter") << name;
          EXPECT_EQ(in.get(name), value) << name;
        }
      }
    }
    for (double ratio : {1.0, 4.0, 2.5}) {
      SCOPED_TRACE(p.name + ", communication step " + std::to_string(ratio) + " h");
      Instance in(unit, "run");
      ASSERT_TRUE(in.ok()) << in.joinedLog();
      ASSERT_EQ(in.initialise(), fmi2OK) << in.joinedLog();
      followBatch(in, unit, p, batch, ratio);
      if (HasFatalFailure()) return;
      for (const auto& [name, value] : batch.figures) EXPECT_EQ(in.get(name), value) << name;
      EXPECT_EQ(in.terminate(), fmi2OK);
    }
  }
}

TEST(FmuUnit, KasinStartingFromAnInitialStateFollowsTheBatchGivenTheSameSettings) {
  const ProgramCase& p = programs()[1];
  const BatchRun batch = runBatch(p, " --set initialCurrent=150 --set initialFlux=0.75");
  const BatchRun atRest = runBatch(p);
  ASSERT_GT(batch.rows.size(), 1u);
  ASSERT_NE(batch.at(0, "I"), atRest.at(0, "I")) << "the batch run starts from the state given";
  const Unit unit(p.unit);
  for (double ratio : {1.0, 2.5}) {
    SCOPED_TRACE("communication step " + std::to_string(ratio) + " h");
    Instance in(unit, "initial");
    ASSERT_EQ(in.initialise({{"initialCurrent", 150}, {"initialFlux", 0.75}}), fmi2OK) << in.joinedLog();
    followBatch(in, unit, p, batch, ratio);
    if (HasFatalFailure()) return;
    for (const auto& [name, value] : batch.figures) EXPECT_EQ(in.get(name), value) << name;
  }
}

// The names `--help` lists for --set: the settable entries, then the settings.
std::vector<std::string> setNames(const ProgramCase& p) {
  const e2e::RunResult help = e2e::runCommand(e2e::shellQuote(p.executable) + " --help");
  std::vector<std::string> names;
  std::istringstream lines(help.out);
  bool listing = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("Entries for --set") || line.starts_with("Settings for --set")) {
      listing = true;
    } else if (line.empty()) {
      listing = false;
    } else if (listing) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) words >> word;  // an entry's number
      names.push_back(word);
    }
  }
  return names;
}

TEST(FmuUnit, ParametersAreNamedAsTheCommandLineNamesThem) {
  for (const ProgramCase& p : programs()) {
    SCOPED_TRACE(p.name);
    const Unit unit(p.unit);
    const std::vector<std::string> names = setNames(p);
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) {
      bool found = false;
      for (const HostVariable& v : unit.variables) found |= v.name == name && v.causality == "parameter";
      EXPECT_TRUE(found) << name;
    }
  }
}

TEST(FmuUnit, RefusedSetsAndRunTimeErrorsAreErrorsThatNameTheirCause) {
  struct Case {
    std::size_t program;
    std::string entry;
    double value;
    std::string logged;
  };
  const Case cases[] = {
      // Refused by the preparation when the initialisation ends.
      {0, "integrationStep", 0, "integrationStep (entry 18) = 0"},
      {1, "ratedCurrent", 0, "ratedCurrent (entry 2) = 0"},
      {0, "kneeCurrent3", 0, "kneeCurrent3 (entry 32) = 0"},
      // Refused when set: outside the entry's field, or not a whole number.
      {0, "ratedSpeed", 1e6, "ratedSpeed (entry 1) = 1000000 refused: outside"},
      {1, "loadKind", 3, "loadKind (entry 31) = 3 refused: outside"},
      {0, "brakingKind", 4, "brakingKind = 4 refused: outside 1 to 3"},
      // Run-time errors: Rя = Uн/Iн divides by zero in the preparation, a step
      // too long overflows during the run.
      {0, "fixedResistance", 1.76, "division by zero (run-time error 11) at model time t = 0 s"},
  };
  for (const Case& c : cases) {
    const ProgramCase& p = programs()[c.program];
    SCOPED_TRACE(p.name + ": " + c.entry);
    const Unit unit(p.unit);
    Instance in(unit, "refused");
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(in.initialise({{c.entry, c.value}}), fmi2Error);
    EXPECT_NE(in.joinedLog().find(c.logged), std::string::npos) << in.joinedLog();
  }

  const Unit tulem(programs()[0].unit);
  {
    Instance in(tulem, "overflow");
    ASSERT_EQ(in.initialise({{"integrationStep", 0.05}}), fmi2OK) << in.joinedLog();
    fmi2Status s = fmi2OK;
    for (double t = 0.0; s == fmi2OK && t < 20.0; t += 0.05) s = in.doStep(t, 0.05);
    EXPECT_EQ(s, fmi2Error);
    EXPECT_NE(in.joinedLog().find("overflow (run-time error 6) at model time t = "), std::string::npos)
        << in.joinedLog();
    EXPECT_EQ(in.doStep(0.0, 0.05), fmi2Error) << "a failed unit goes on only after a reset";
    EXPECT_EQ(in.reset(), fmi2OK);
    EXPECT_EQ(in.initialise(), fmi2OK) << in.joinedLog();
  }
  {
    Instance wrong(tulem, "wrong", "{00000000-0000-0000-0000-000000000000}");
    EXPECT_FALSE(wrong.ok());
    EXPECT_NE(wrong.joinedLog().find("GUID"), std::string::npos);
  }
  {
    Instance in(tulem, "late");
    ASSERT_EQ(in.initialise(), fmi2OK);
    EXPECT_EQ(in.set("ratedSpeed", 60), fmi2Error) << "a parameter after the initialisation";
    EXPECT_EQ(in.set("W2", 1), fmi2Error) << "an output";
    EXPECT_EQ(in.doStep(1.0, 0.002), fmi2Error) << "a communication point the unit is not at";
  }
}

TEST(FmuUnit, InstancesSideBySideShareNothingAndResetStartsAgain) {
  const ProgramCase& p = programs()[0];
  const Unit unit(p.unit);
  const double h = *unit.variable("integrationStep").start;
  Instance a(unit, "a"), b(unit, "b");
  ASSERT_EQ(a.initialise(), fmi2OK);
  ASSERT_EQ(b.initialise({{"staticTorque", 250}}), fmi2OK);
  std::vector<double> speedsA;
  double t = 0.0;
  for (int k = 0; k < 3000; ++k, t += h) {
    ASSERT_EQ(a.doStep(t, h), fmi2OK);
    ASSERT_EQ(b.doStep(t, h), fmi2OK);
    speedsA.push_back(a.get("W2"));
  }
  EXPECT_LT(b.get("W2"), a.get("W2")) << "the heavier load of b";

  // Alone, and after a reset, a calculates the same to the last bit.
  Instance alone(unit, "alone");
  ASSERT_EQ(alone.initialise(), fmi2OK);
  ASSERT_EQ(a.reset(), fmi2OK);
  ASSERT_EQ(a.initialise(), fmi2OK);
  t = 0.0;
  for (int k = 0; k < 3000; ++k, t += h) {
    ASSERT_EQ(alone.doStep(t, h), fmi2OK);
    ASSERT_EQ(a.doStep(t, h), fmi2OK);
    ASSERT_EQ(alone.get("W2"), speedsA[static_cast<std::size_t>(k)]) << k;
    ASSERT_EQ(a.get("W2"), speedsA[static_cast<std::size_t>(k)]) << k;
  }

  // Instances on threads of their own, as an importer may run them.
  std::vector<double> onThread[2];
  auto run = [&](std::vector<double>& speeds, const char* name) {
    try {
      Instance in(unit, name);
      if (in.initialise() != fmi2OK) return;
      double time = 0.0;
      for (int k = 0; k < 3000; ++k, time += h) {
        if (in.doStep(time, h) != fmi2OK) return;
        speeds.push_back(in.get("W2"));
      }
    } catch (const std::exception&) {
      // The speeds so far: the comparison below fails.
    }
  };
  std::thread first(run, std::ref(onThread[0]), "first"), second(run, std::ref(onThread[1]), "second");
  first.join();
  second.join();
  EXPECT_EQ(onThread[0], speedsA);
  EXPECT_EQ(onThread[1], speedsA);
}

TEST(FmuUnit, TheLoadTorqueInputActsAsTheStaticTorqueFromTheNextStepOn) {
  for (const ProgramCase& p : programs()) {
    SCOPED_TRACE(p.name);
    const Unit unit(p.unit);
    const double h = *unit.variable("integrationStep").start;
    const double heavier = 1.5 * *unit.variable("staticTorque").start;

    // Set before the first step: the run is the batch run of that static torque.
    {
      std::ostringstream set;
      set.precision(17);
      set << " --set staticTorque=" << heavier;
      const BatchRun batch = runBatch(p, set.str());
      Instance in(unit, "loaded");
      ASSERT_EQ(in.initialise(), fmi2OK);
      ASSERT_EQ(in.set("loadTorque", heavier), fmi2OK);
      EXPECT_EQ(in.get("loadTorque"), heavier);
      followBatch(in, unit, p, batch, 1.0);
      if (HasFatalFailure()) return;
    }

    // Set halfway: the steps before are the example's, the drive then slows down.
    Instance plain(unit, "plain"), changed(unit, "changed");
    ASSERT_EQ(plain.initialise(), fmi2OK);
    ASSERT_EQ(changed.initialise(), fmi2OK);
    EXPECT_EQ(changed.get("loadTorque"), *unit.variable("staticTorque").start) << "the set's torque until set";
    const int half = 2000;
    double t = 0.0;
    for (int k = 0; k < 2 * half; ++k, t += h) {
      if (k == half) {
        ASSERT_EQ(changed.set("loadTorque", heavier), fmi2OK);
      }
      ASSERT_EQ(plain.doStep(t, h), fmi2OK);
      ASSERT_EQ(changed.doStep(t, h), fmi2OK);
      if (k < half) {
        ASSERT_EQ(changed.get("W2"), plain.get("W2")) << k;
      } else if (k == half) {
        EXPECT_NE(changed.get("W2"), plain.get("W2")) << "the step after the change";
      }
    }
    EXPECT_LT(changed.get("W2"), plain.get("W2"));
    EXPECT_EQ(changed.set("loadTorque", NAN), fmi2Error);
  }
}

// The outputs after each of `count` steps of h from t.
std::vector<std::vector<double>> stepOn(Instance& in, double& t, double h, int count) {
  static const char* names[] = {"I", "M", "W1", "W2", "M12", "L", "stage", "A", "P", "efficiency", "Ikvt", "IkvR"};
  std::vector<std::vector<double>> out;
  for (int k = 0; k < count; ++k, t += h) {
    EXPECT_EQ(in.doStep(t, h), fmi2OK) << in.joinedLog();
    std::vector<double> row;
    for (const char* n : names) row.push_back(in.get(n));
    out.push_back(row);
  }
  return out;
}

TEST(FmuUnit, AStateGotMidRunAndSetAgainRepeatsTheCalculationExactly) {
  struct Case {
    std::size_t program;
    std::map<std::string, double> values;
    int before;  // steps before the state is taken
  };
  const Case cases[] = {
      {0, {}, 3000},
      // kasin-98 on into field weakening (stage 5 from about 1.3 s), taken there.
      {1, {{"weakeningSpeed", 125}}, 2500},
  };
  for (const Case& c : cases) {
    const ProgramCase& p = programs()[c.program];
    SCOPED_TRACE(p.name);
    const Unit unit(p.unit);
    const double h = *unit.variable("integrationStep").start;
    Instance in(unit, "state");
    ASSERT_EQ(in.initialise(c.values), fmi2OK) << in.joinedLog();
    double t = 0.0;
    stepOn(in, t, h, c.before);
    if (c.program == 1) {
      ASSERT_EQ(in.get("stage"), 5) << "the test needs the field weakened";
    }
    fmi2FMUstate state = nullptr;
    ASSERT_EQ(in.getState(&state), fmi2OK);
    const double taken = t;
    const auto first = stepOn(in, t, h, 2000);

    // A heavier load in between changes nothing once the state is set again.
    ASSERT_EQ(in.set("loadTorque", 2 * *unit.variable("staticTorque").start), fmi2OK);
    stepOn(in, t, h, 100);
    ASSERT_EQ(in.setState(state), fmi2OK);
    t = taken;
    EXPECT_EQ(stepOn(in, t, h, 2000), first);

    // The same state in a state variable given again is updated in place.
    ASSERT_EQ(in.getState(&state), fmi2OK);
    EXPECT_EQ(in.freeState(&state), fmi2OK);
    EXPECT_EQ(state, nullptr);
  }
  const Unit tulem(programs()[0].unit);
  Instance in(tulem, "foreign");
  int notAState = 0;
  EXPECT_EQ(in.setState(&notAState), fmi2Error);
}

TEST(FmuUnit, ABrakingEndsTheCalculationWhereTheWorkingMemberComesToRest) {
  const Unit unit(programs()[0].unit);
  const double h = *unit.variable("integrationStep").start;
  Instance in(unit, "braking");
  // Counter-current braking from the rated speed.
  ASSERT_EQ(in.initialise({{"mode", 2}, {"brakingKind", 1}, {"initialMotorSpeed", 64.4}, {"initialMemberSpeed", 64.4}}),
            fmi2OK)
      << in.joinedLog();
  fmi2Status s = fmi2OK;
  double t = 0.0, before = 0.0;
  for (; s == fmi2OK && t < 20.0; t += h) {
    before = in.get("W2");
    s = in.doStep(t, h);
  }
  ASSERT_EQ(s, fmi2Discard) << in.joinedLog();
  EXPECT_GT(before, 0.0);
  EXPECT_LE(in.get("W2"), 0.0);
  EXPECT_TRUE(in.terminatedStatus());
  EXPECT_GT(in.lastSuccessfulTime(), 0.0);
  EXPECT_LE(in.lastSuccessfulTime(), t);
  EXPECT_NE(in.joinedLog().find("brought the working member to rest"), std::string::npos) << in.joinedLog();
  EXPECT_EQ(in.doStep(t, h), fmi2Discard);
  EXPECT_EQ(in.terminate(), fmi2OK);
}

}  // namespace
}  // namespace edrive::fmuhost
