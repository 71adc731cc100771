// Parameter sets that cannot be calculated, in both drive programs: zeros,
// negatives, huge values (1D+300) and combinations that divide by zero or overflow.
// Each set is written as the program's parameter file on drive E:, loaded with F3 and
// calculated with Esc; it must end at its message window or at the error trap, and a
// key must bring the parameter menu back. Beside them: files that F3 itself refuses,
// and extreme sets that do calculate, whose runs F5 ends. Never a crash, a hang or a
// non-finite number on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/bounded_run.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

namespace fs = std::filesystem;

enum class Outcome {
  notAllParameters,  // "Введены не все параметры" / "электропривода", then the menu
  checkCatalogue,    // "Проверьте правильность" / "каталожной  характеристики", then the knee table
  overflow,          // " ОШИБКА " 6 with the overflow lines, then the menu
  divisionByZero,    // " ОШИБКА " 11, then the menu
};

struct Program {
  std::string name;
  std::string exe;
  std::string toMenu;    // keys from the start to the menu
  std::string dataFile;  // on drive E:
  std::string title;     // on the menu's frame
};

const Program tulem{"tulem-98", EDRIVE_TULEM_EXE, "Space", "TULEM.DAT", "[ Tulem'98 ]"};
const Program kasin{"kasin-98", EDRIVE_KASIN_EXE, "Space Space", "KASIN.DAT", "[ Kasin'98 ]"};

const std::string menuKeys = "Esc-расчет, F1-помощь, F2-запись, F3-считывание, F6-настройка, F10-выход";
const std::string resultKeys = "F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры";
const std::string kneeKeys = "[ F1-помощь  Enter-ввод  Esc-выход ]";

// A parameter file: the example set with some lines replaced (entry number, the
// line's text as the file holds it), or every line zero.
struct ParameterSet {
  std::string name;
  std::vector<std::pair<int, std::string>> lines;
  bool allZero = false;
};

std::vector<std::string> exampleLines(const Program& p) {
  std::ifstream in(fs::path(EDRIVE_TEST_DATA) / "params" / p.dataFile, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

std::string fileText(const Program& p, const ParameterSet& set) {
  std::vector<std::string> lines = exampleLines(p);
  if (set.allZero)
    for (std::string& l : lines) l = " 0 ";
  for (const auto& [entry, text] : set.lines) lines.at(static_cast<std::size_t>(entry - 1)) = text;
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// Row r of a text dump as cells (one UTF-8 character each), from 1.
std::vector<std::string> rowCells(const std::string& dump, int r) {
  std::istringstream in(dump);
  std::string line;
  for (int k = 1; k <= r; ++k)
    if (!std::getline(in, line)) return {};
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cells.push_back(line.substr(i, n));
    i += n;
  }
  return cells;
}

// The text of row r from column c on, as long as `expected` is.
bool showsAt(const std::string& dump, int r, int c, const std::string& expected) {
  const std::vector<std::string> cells = rowCells(dump, r);
  const std::size_t length = rowCells(expected + "\n", 1).size();
  std::string found;
  for (std::size_t k = 0; k < length; ++k) {
    const std::size_t i = static_cast<std::size_t>(c - 1) + k;
    found += i < cells.size() ? cells[i] : " ";  // the dump drops trailing blanks
  }
  return found == expected;
}

bool shows(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

struct Screen {
  BoundedRun run;
  std::string dump;
  std::string problem;  // empty when the run itself was sound
};

// One headless run with the set's file on drive E:, in a directory of its own.
Screen runWith(const Program& p, const std::string& file, const std::string& keys, const fs::path& dir) {
  fs::create_directories(dir / "e");
  {
    std::ofstream out(dir / "e" / p.dataFile, std::ios::binary);
    out << file;
  }
  Screen s;
  const double bound = sanitizedBuild() ? 300.0 : 60.0;
  s.run = runBounded({p.exe, "--headless", "--keys", p.toMenu + " " + keys, "--drive", "E=" + (dir / "e").string(),
                      "--printer", (dir / "p.prn").string(), "--text-dump", (dir / "screen.txt").string()},
                     dir, dir / "output.txt", bound);
  std::ifstream in(dir / "screen.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  s.dump = text.str();
  if (!s.run.endedNormally())
    s.problem = s.run.verdict() + "\n" + s.run.output.substr(0, 3000);
  else if (hasSanitizerReport(s.run.output))
    s.problem = "sanitizer report\n" + s.run.output.substr(0, 3000);
  else if (findNonFinite(s.dump) != std::string::npos)
    s.problem = "non-finite number on the screen";
  return s;
}

// The runs of one set: its file and the scripts to run on it.
struct Job {
  const Program* program;
  std::string file;
  std::vector<std::string> scripts;
};

// Runs every script of every job, a few side by side; the screens job by job, in
// the order of the scripts.
std::vector<std::vector<Screen>> runJobs(const std::vector<Job>& jobs, const fs::path& root) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  std::vector<std::vector<Screen>> screens(jobs.size());
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    screens[j].resize(jobs[j].scripts.size());
    for (std::size_t k = 0; k < jobs[j].scripts.size(); ++k) runs.emplace_back(j, k);
  }
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t r; (r = next++) < runs.size();) {
      const auto [j, k] = runs[r];
      screens[j][k] = runWith(*jobs[j].program, jobs[j].file, jobs[j].scripts[k],
                              root / (std::to_string(j) + "-" + std::to_string(k)));
    }
  };
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < n; ++w) workers.emplace_back(worker);
  for (std::thread& w : workers) w.join();
  return screens;
}

struct ScratchRoot {
  fs::path path;
  explicit ScratchRoot(const std::string& name)
      : path(fs::temp_directory_path() / ("edrive-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchRoot() { fs::remove_all(path); }
};

// What the message of an outcome looks like where it stands.
std::string messageProblem(const std::string& dump, Outcome outcome) {
  switch (outcome) {
    case Outcome::notAllParameters:
      if (showsAt(dump, 12, 29, "Введены не все параметры") && showsAt(dump, 13, 34, "электропривода")) return {};
      return "no \"Введены не все параметры\" window";
    case Outcome::checkCatalogue:
      if (showsAt(dump, 12, 30, "Проверьте правильность") && showsAt(dump, 13, 28, "каталожной  характеристики"))
        return {};
      return "no \"Проверьте правильность\" window";
    case Outcome::overflow:
      if (showsAt(dump, 10, 20, " ОШИБКА  6 ") &&
          showsAt(dump, 11, 1, "Переполнение. Проверьте правильность параметров ЭП.") &&
          showsAt(dump, 14, 1, "            нажмите любую клавишу."))
        return {};
      return "no \" ОШИБКА  6 \" with its lines";
    case Outcome::divisionByZero:
      if (showsAt(dump, 10, 20, " ОШИБКА  11 ") && !shows(dump, "Переполнение")) return {};
      return "no \" ОШИБКА  11 \"";
  }
  return "unknown outcome";
}

bool showsMenu(const Program& p, const std::string& dump) {
  return shows(dump, p.title) && shows(dump, menuKeys) && !shows(dump, "ОШИБКА") &&
         !shows(dump, "Введены не все параметры") && !shows(dump, "Проверьте правильность");
}

// F3, Esc: the message; a key: the menu again (for the catalogue message the knee
// table first, and its Esc the menu).
void checkSets(const Program& p, const std::vector<std::pair<ParameterSet, Outcome>>& sets) {
  ScratchRoot root("bad-parameters-" + p.name);
  std::vector<Job> jobs;
  for (const auto& [set, outcome] : sets) {
    jobs.push_back({&p, fileText(p, set), {"F3 Esc", "F3 Esc Space"}});
    if (outcome == Outcome::checkCatalogue) jobs.back().scripts.push_back("F3 Esc Space Esc");
  }
  const std::vector<std::vector<Screen>> screens = runJobs(jobs, root.path);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const auto& [set, outcome] = sets[i];
    const std::vector<Screen>& s = screens[i];
    const std::string where = p.name + ", " + set.name;
    for (std::size_t k = 0; k < s.size(); ++k)
      EXPECT_EQ(s[k].problem, "") << where << ", keys " << jobs[i].scripts[k] << "\n" << s[k].dump;
    EXPECT_EQ(messageProblem(s[0].dump, outcome), "") << where << "\n" << s[0].dump;
    if (outcome == Outcome::checkCatalogue) {
      EXPECT_TRUE(shows(s[1].dump, kneeKeys)) << where << ": the knee table after the key\n" << s[1].dump;
      EXPECT_TRUE(showsMenu(p, s[2].dump)) << where << ": the menu after Esc\n" << s[2].dump;
    } else {
      EXPECT_TRUE(showsMenu(p, s[1].dump)) << where << ": the menu after the key\n" << s[1].dump;
    }
  }
}

TEST(BadParameters, TulemSetsEndAtTheirMessageOrTheErrorTrap) {
  using O = Outcome;
  checkSets(tulem, {
      {{"every entry zero", {}, true}, O::notAllParameters},
      {{"rated speed zero", {{1, " 0 "}}}, O::notAllParameters},
      {{"rated current zero", {{2, " 0 "}}}, O::notAllParameters},
      {{"rated torque zero", {{3, " 0 "}}}, O::notAllParameters},
      {{"rated voltage zero", {{4, " 0 "}}}, O::notAllParameters},
      {{"step zero", {{18, " 0 "}}}, O::notAllParameters},
      {{"step negative", {{18, "-.002 "}}}, O::notAllParameters},
      {{"transient time zero", {{19, " 0 "}}}, O::notAllParameters},
      {{"transient time negative", {{19, "-20 "}}}, O::notAllParameters},
      {{"armature time constant zero", {{16, " 0 "}}}, O::notAllParameters},
      {{"path constant negative", {{17, "-.01552 "}}}, O::notAllParameters},
      {{"elastic, motor time constant zero", {{13, " 0 "}}}, O::notAllParameters},
      {{"elastic, member time constant negative", {{15, "-3.15 "}}}, O::notAllParameters},
      {{"knee point 3 with current zero", {{32, " 0 "}}}, O::checkCatalogue},
      {{"knee point 1 with speed zero", {{50, " 0 "}}}, O::checkCatalogue},
      {{"eleven knee points, the eleventh empty", {{29, " 11 "}}}, O::checkCatalogue},
      {{"knee count 1D+300: the table's 20, the eleventh empty", {{29, " 1D+300 "}}}, O::checkCatalogue},
      {{"knee points 1 and 2 with equal currents", {{31, " .3 "}}}, O::divisionByZero},
      {{"knee points 1 and 2 equal", {{31, " .3 "}, {51, " 2.2 "}}}, O::divisionByZero},
      {{"no knee points", {{29, " 0 "}}}, O::divisionByZero},
      {{"knee count negative", {{29, "-3 "}}}, O::divisionByZero},
      {{"fixed resistance equal to Uн/Iн", {{5, " 1.76 "}}}, O::divisionByZero},
      {{"rigid, Tдв + Tро zero", {{14, " 0 "}, {13, " .34 "}, {15, "-.34 "}}}, O::divisionByZero},
      {{"rigid, all mechanical time constants zero", {{14, " 0 "}, {13, " 0 "}, {15, " 0 "}}}, O::divisionByZero},
      {{"rated voltage 1D+300", {{4, " 1D+300 "}}}, O::overflow},
      {{"rated voltage negative", {{4, "-220 "}}}, O::overflow},
      {{"rated current negative", {{2, "-125 "}}}, O::overflow},
      {{"step 1D+300", {{18, " 1D+300 "}}}, O::overflow},
      {{"static torque 1D+300", {{10, " 1D+300 "}}}, O::overflow},
      {{"no-load torque 1D+300", {{11, " 1D+300 "}}}, O::overflow},
      {{"armature time constant 1D-300", {{16, " 1D-300 "}}}, O::overflow},
      {{"motor time constant 1D-300", {{13, " 1D-300 "}}}, O::overflow},
      {{"rated speed and torque 1D+300: infinite energy", {{1, " 1D+300 "}, {3, " 1D+300 "}}}, O::overflow},
  });
}

TEST(BadParameters, KasinSetsEndAtTheirMessageOrTheErrorTrap) {
  using O = Outcome;
  checkSets(kasin, {
      {{"every entry zero", {}, true}, O::notAllParameters},
      {{"rated voltage zero", {{1, " 0 "}}}, O::notAllParameters},
      {{"rated current zero", {{2, " 0 "}}}, O::notAllParameters},
      {{"rated torque zero", {{3, " 0 "}}}, O::notAllParameters},
      {{"no-load speed zero", {{4, " 0 "}}}, O::notAllParameters},
      {{"armature time constant zero", {{6, " 0 "}}}, O::notAllParameters},
      {{"armature time constant negative", {{6, "-.018 "}}}, O::notAllParameters},
      {{"step zero", {{15, " 0 "}}}, O::notAllParameters},
      {{"step negative", {{15, "-.001 "}}}, O::notAllParameters},
      {{"path constant zero", {{16, " 0 "}}}, O::notAllParameters},
      {{"path constant negative", {{16, "-.01 "}}}, O::notAllParameters},
      {{"transient time zero", {{17, " 0 "}}}, O::notAllParameters},
      {{"transient time negative", {{17, "-10 "}}}, O::notAllParameters},
      {{"elastic, motor time constant zero", {{8, " .01 "}, {7, " 0 "}}}, O::notAllParameters},
      {{"elastic, member time constant negative", {{8, " .01 "}, {9, "-.18 "}}}, O::notAllParameters},
      {{"R1 zero", {{18, " 0 "}}}, O::divisionByZero},
      {{"R2 zero", {{19, " 0 "}}}, O::divisionByZero},
      {{"R3 zero", {{20, " 0 "}}}, O::divisionByZero},
      {{"weakened field current zero", {{14, " 0 "}}}, O::divisionByZero},
      {{"natural resistance zero", {{21, " 0 "}}}, O::divisionByZero},
      {{"rigid, Tдв + Tро zero", {{8, " 0 "}, {7, " .53 "}, {9, "-.53 "}}}, O::divisionByZero},
      {{"rigid, all mechanical time constants zero", {{8, " 0 "}, {7, " 0 "}, {9, " 0 "}}}, O::divisionByZero},
      {{"rated voltage 1D+300", {{1, " 1D+300 "}}}, O::overflow},
      {{"static torque 1D+300", {{11, " 1D+300 "}}}, O::overflow},
      {{"step 1D+300", {{15, " 1D+300 "}}}, O::overflow},
  });
}

// Files whose numbers F3 cannot take: the error trap with the platform's number
// (13 for a number no double holds, 62 for a file that ends early), then the menu.
TEST(BadParameters, FilesThatCannotBeReadReachTheErrorTrapAtF3) {
  struct Case {
    const Program* program;
    std::string name;
    std::string file;
    std::string error;  // row 10 from column 20
  };
  const auto example = [](const Program& p, int entry, const std::string& line) {
    std::vector<std::string> lines = exampleLines(p);
    lines.at(static_cast<std::size_t>(entry - 1)) = line;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
  };
  const auto shortened = [](const Program& p) {
    std::vector<std::string> lines = exampleLines(p);
    lines.pop_back();
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
  };
  const Case cases[] = {
      {&tulem, "1D+400", example(tulem, 1, " 1D+400 "), " ОШИБКА  13 "},
      {&tulem, "nan", example(tulem, 19, " nan "), " ОШИБКА  13 "},
      {&tulem, "69 lines", shortened(tulem), " ОШИБКА  62 "},
      {&kasin, "-1D+400", example(kasin, 3, "-1D+400 "), " ОШИБКА  13 "},
      {&kasin, "inf", example(kasin, 17, " inf "), " ОШИБКА  13 "},
      {&kasin, "31 lines", shortened(kasin), " ОШИБКА  62 "},
  };
  ScratchRoot root("bad-files");
  std::vector<Job> jobs;
  for (const Case& c : cases) jobs.push_back({c.program, c.file, {"F3", "F3 Space"}});
  const std::vector<std::vector<Screen>> screens = runJobs(jobs, root.path);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::vector<Screen>& s = screens[i];
    const std::string where = c.program->name + ", " + c.name;
    for (const Screen& one : s) EXPECT_EQ(one.problem, "") << where << "\n" << one.dump;
    EXPECT_TRUE(showsAt(s[0].dump, 10, 20, c.error)) << where << "\n" << s[0].dump;
    EXPECT_TRUE(showsMenu(*c.program, s[1].dump)) << where << "\n" << s[1].dump;
  }
}

// Extreme sets that the preparation accepts and the model computes without a fault:
// a step of 1D-300 or a transient time of 1D+300 never reach the end of the time
// axis, others end quickly. F5 some steps in (or at a stage pause) ends each run at
// the result view, F9 brings the menu back; every number shown is finite.
TEST(BadParameters, ExtremeSetsThatCalculateStopWithF5AndShowOnlyFiniteNumbers) {
  struct Case {
    const Program* program;
    ParameterSet set;
  };
  const Case cases[] = {
      {&tulem, {"step 1D-300", {{18, " 1D-300 "}}}},
      {&tulem, {"transient time 1D+300", {{19, " 1D+300 "}}}},
      {&tulem, {"rated current 1D+300", {{2, " 1D+300 "}}}},
      {&tulem, {"fixed resistance 1D+300", {{5, " 1D+300 "}}}},
      {&tulem, {"fixed resistance above Uн/Iн", {{5, " 3 "}}}},
      {&tulem, {"knee speeds through zero", {{30, " .3 "}, {31, " .6 "}, {50, " 1 "}, {51, "-1 "}}}},
      {&tulem, {"rated speed negative", {{1, "-64.4 "}}}},
      {&tulem, {"efficiency zero", {{12, " 0 "}}}},
      {&kasin, {"step 1D-300", {{15, " 1D-300 "}}}},
      {&kasin, {"transient time 1D+300", {{17, " 1D+300 "}}}},
      {&kasin, {"rated current 1D+300", {{2, " 1D+300 "}}}},
      {&kasin, {"rated torque 1D+300", {{3, " 1D+300 "}}}},
      {&kasin, {"no-load speed 1D+300", {{4, " 1D+300 "}}}},
      {&kasin, {"short-circuit ratio zero", {{5, " 0 "}}}},
      {&kasin, {"braking resistance zero, a start", {{22, " 0 "}}}},
      {&kasin, {"field time constant zero, no weakening", {{10, " 0 "}}}},
      {&kasin, {"rated voltage negative", {{1, "-220 "}}}},
  };
  ScratchRoot root("extreme-parameters");
  std::vector<Job> jobs;
  for (const Case& c : cases)
    jobs.push_back({c.program, fileText(*c.program, c.set), {"F3 Esc ~400 F5", "F3 Esc ~400 F5 ~50 F9"}});
  const std::vector<std::vector<Screen>> screens = runJobs(jobs, root.path);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::vector<Screen>& s = screens[i];
    const std::string where = c.program->name + ", " + c.set.name;
    for (const Screen& one : s) EXPECT_EQ(one.problem, "") << where << "\n" << one.dump;
    EXPECT_TRUE(shows(s[0].dump, resultKeys)) << where << "\n" << s[0].dump;
    EXPECT_TRUE(showsMenu(*c.program, s[1].dump)) << where << "\n" << s[1].dump;
  }
}

}  // namespace
}  // namespace edrive::e2e
