// A key monkey for both drive programs: thousands of random presses from fixed
// seeds, run headless on the built programs. Each run must end normally (at the end
// of its script or through the exit question), within a bound on its wall time, and
// leave no non-finite number on the screen or the printer.
//
// The suite keeps it small; the environment scales it:
//   EDRIVE_MONKEY_PRESSES    presses per seed (200)
//   EDRIVE_MONKEY_SEEDS      seeds per program (3)
//   EDRIVE_MONKEY_FIRST_SEED the first seed (1); seeds follow on from it
//   EDRIVE_MONKEY_SNAPSHOTS  extra runs of each script cut short, to look at the
//                            screen on the way (1)
//   EDRIVE_MONKEY_BOUND      seconds a run may take before it counts as hung
//   EDRIVE_MONKEY_KEEP       1: keep every run's directory, not only failing ones
// A failing run keeps its directory (script, screen, printer, output) and names it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/bounded_run.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

namespace fs = std::filesystem;

// A press of PrtSc every so many presses saves a numbered screenshot: the number of
// shots tells how far into its script a run that ended early got.
constexpr int markerEvery = 100;

// A key script of random presses. Every press but the last comes after a delay of
// its own, so that presses also land during a calculation (a press without one would
// wait for the run to end): mostly at the next safe point, now and then hundreds or
// thousands of steps later.
class MonkeyScript {
 public:
  explicit MonkeyScript(std::uint64_t seed) : rng_(seed) {}

  // Random presses until `presses` are made, then the tail.
  void fill(int presses, bool exitAtTheEnd) {
    while (count_ < presses) action();
    // The tail leaves the program waiting for a key, wherever it is: F6 opens the
    // calculation-speed window over a menu, a pause, a run or a result view, and is
    // ignored where it is off. Or F10 and "Да", through the exit question.
    if (exitAtTheEnd) {
      press("F10", 1);
      press("Enter", noDelay);
    } else {
      press("F6", 1);
    }
  }

  const std::string& text() const { return text_; }
  int presses() const { return count_; }
  int markers() const { return markers_; }

  // The script's first `n` lines (a press each, markers included) and the F6 tail.
  std::string cutAfter(int n) const {
    std::string cut;
    std::size_t pos = 0;
    for (int k = 0; k < n && pos < text_.size(); ++k) pos = text_.find('\n', pos) + 1;
    cut = text_.substr(0, pos);
    return cut + "~1 F6\n";
  }

 private:
  std::mt19937_64 rng_;
  std::string text_;
  int count_ = 0;
  int markers_ = 0;

  std::uint64_t below(std::uint64_t n) { return rng_() % n; }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  int delay() {
    const auto r = below(100);
    if (r < 50) return 1;
    if (r < 80) return 2 + static_cast<int>(below(40));
    if (r < 95) return 40 + static_cast<int>(below(360));
    return 400 + static_cast<int>(below(3600));
  }

  // A press that comes at the next key read, wait or idle; during a run it would
  // hold the script back until the run ends, however long that is.
  static constexpr int noDelay = -1;

  // The delay of an answer to a list that a function key has just opened: the list
  // first discards what was typed ahead of it (one safe point), then reads.
  int answerDelay() { return 2 + static_cast<int>(below(4)); }

  void line(const std::string& token, int delay) {
    text_ += (delay >= 0 ? "~" + std::to_string(delay) + " " : std::string()) + token + "\n";
  }

  // With `forcedDelay` 0 the press gets a random delay.
  void press(const std::string& token, int forcedDelay = 0) {
    line(token, forcedDelay != 0 ? forcedDelay : delay());
    ++count_;
    if (count_ % markerEvery == 0) {
      line("PrtSc", 1);
      ++markers_;
    }
  }

  // One character typed; everything but letters and digits quoted, so that no
  // character is read as a comment, a delay, an include or a key name.
  void type(const std::string& utf8Character) { press("\"" + utf8Character + "\""); }

  void typeOneOf(const std::vector<std::string>& characters) { type(characters[below(characters.size())]); }

  // A number as the fields take it: up to six characters of digits, a point, a
  // sign; now and then the largest or smallest a field holds.
  void typeNumber() {
    if (chance(10)) {
      static const std::vector<std::string> extremes = {"99999.99999", "-9999.99999", ".00001", "-.00001",
                                                        "0", "-", "."};
      for (char c : extremes[below(extremes.size())]) type(std::string(1, c));
      press("Enter");
      return;
    }
    if (chance(10)) type("-");
    const int length = 1 + static_cast<int>(below(chance(70) ? 3 : 6));
    const int point = chance(40) ? static_cast<int>(below(static_cast<std::uint64_t>(length) + 1)) : -1;
    for (int k = 0; k < length; ++k) {
      if (k == point) type(".");
      type(std::string(1, static_cast<char>('0' + below(10))));
    }
    press("Enter");
  }

  void action() {
    static const std::vector<std::string> latin = [] {
      std::vector<std::string> v;
      for (char c = 'a'; c <= 'z'; ++c) v.emplace_back(1, c);
      for (char c = 'A'; c <= 'Z'; ++c) v.emplace_back(1, c);
      return v;
    }();
    static const std::vector<std::string> cyrillic = {"а", "б", "в", "д", "е", "ж", "з", "и", "й", "к", "л",
                                                      "м", "н", "о", "п", "р", "с", "т", "у", "ф", "ч", "ш",
                                                      "щ", "ъ", "ы", "ь", "э", "ю", "я", "ё", "А", "Б", "Д",
                                                      "Ж", "Ф", "Ы", "Я", "Ё", "№"};
    static const std::vector<std::string> punctuation = {"!", "#", "$", "%", "&", "'", "(", ")", "*", "+",
                                                         ",", "/", ":", ";", "<", "=", ">", "?", "@", "[",
                                                         "\\", "]", "^", "_", "`", "{", "|", "}", "~"};
    static const std::vector<std::string> others = {"Backspace", "Tab", "Shift", "Left", "Right"};
    struct Weighted {
      int weight;
      int id;
    };
    static const Weighted table[] = {
        {90, 0},   // Enter
        {60, 1},   // Esc: leave a field or window; in the menu, calculate
        {140, 2},  // Up, Down
        {40, 3},   // Space: any key, e.g. at a stage pause
        {45, 4},   // Backspace, Tab, Shift, Left, Right
        {80, 5},   // a digit
        {18, 6},   // a point or a minus
        {70, 7},   // a whole number and Enter
        {30, 8},   // a Latin letter
        {12, 9},   // a Cyrillic letter
        {12, 10},  // punctuation
        {180, 11}, // F1 … F9
        {6, 12},   // F10 and mostly a "no"
        {25, 13},  // F4 Esc: the example set calculated
        {14, 14},  // a listing from the result view
        {10, 15},  // a stop after some steps
    };
    int total = 0;
    for (const Weighted& w : table) total += w.weight;
    int pick = static_cast<int>(below(static_cast<std::uint64_t>(total)));
    int id = 0;
    for (const Weighted& w : table) {
      if (pick < w.weight) {
        id = w.id;
        break;
      }
      pick -= w.weight;
    }
    switch (id) {
      case 0: press("Enter"); break;
      case 1: press("Esc"); break;
      case 2: press(chance(55) ? "Down" : "Up"); break;
      case 3: press("Space"); break;
      case 4: press(others[below(others.size())]); break;
      case 5: type(std::string(1, static_cast<char>('0' + below(10)))); break;
      case 6: type(chance(60) ? "." : "-"); break;
      case 7: typeNumber(); break;
      case 8: typeOneOf(latin); break;
      case 9: typeOneOf(cyrillic); break;
      case 10: typeOneOf(punctuation); break;
      case 11: {
        // F4, F5 and F8 lead deepest; F1 opens the help everywhere.
        static const int keys[] = {1, 1, 1, 2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9};
        press("F" + std::to_string(keys[below(std::size(keys))]));
        break;
      }
      case 12: {
        press("F10");
        const auto r = below(100);
        if (r < 50) {
          press("Esc", answerDelay());
        } else if (r < 90) {
          press("Down", answerDelay());
          press("Enter");
        } else if (r < 98) {
          press("Up", answerDelay());  // to "Нет"; the next Enter declines
        } else if (r < 99) {
          press("Right", answerDelay());  // nothing: the question waits on "Да"
        } else {
          press("Enter", answerDelay());  // "Да": the program ends here
        }
        break;
      }
      case 13:
        press("F4");
        press("Esc", answerDelay());
        break;
      case 14:
        press("F8");
        if (chance(50)) press("Up", answerDelay());
        press("Enter", answerDelay());
        typeNumber();
        break;
      case 15: press("F5", 1 + static_cast<int>(below(5000))); break;
      default: break;
    }
  }
};

struct MonkeyProgram {
  std::string name;
  std::string exe;
};

struct MonkeyFigures {
  long scripted = 0;   // presses in the scripts
  long delivered = 0;  // presses that certainly reached the program
  int exitQuestion = 0, scriptEnd = 0, failures = 0;
  double seconds = 0.0;
};

double runBound(int presses) {
  const long configured = environmentNumber("EDRIVE_MONKEY_BOUND", 0);
  if (configured > 0) return static_cast<double>(configured);
  // Generous: a run that stops computing and waiting never ends at all.
  const double release = 60.0 + 0.05 * presses;
  return sanitizedBuild() ? 15.0 * release : release;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of a script in a fresh directory of its own (drive E:, printer, shots).
// Returns the failure found, empty when the run was sound.
std::string runScript(const MonkeyProgram& program, const std::string& script, const fs::path& dir, int presses,
                      BoundedRun& run) {
  fs::remove_all(dir);
  fs::create_directories(dir / "e");
  fs::create_directories(dir / "shots");
  {
    std::ofstream out(dir / "keys.txt", std::ios::binary);
    out << script;
  }
  const std::vector<std::string> args = {program.exe,
                                         "--headless",
                                         "--keys",
                                         "@" + (dir / "keys.txt").string(),
                                         "--drive",
                                         "E=" + (dir / "e").string(),
                                         "--printer",
                                         (dir / "p.prn").string(),
                                         "--shots",
                                         (dir / "shots").string(),
                                         "--clock",
                                         "1998-03-17T10:20:30",
                                         "--text-dump",
                                         (dir / "screen.txt").string()};
  run = runBounded(args, dir, dir / "output.txt", runBound(presses));
  if (!run.endedNormally()) return run.verdict();
  if (hasSanitizerReport(run.output)) return "sanitizer report";
  const std::string screen = readAll(dir / "screen.txt");
  if (findNonFinite(screen) != std::string::npos) return "non-finite number on the screen";
  const std::string printed = readAll(dir / "p.prn");
  if (findNonFinite(printed) != std::string::npos) return "non-finite number on the printer";
  return {};
}

bool endedAtTheExitQuestion(const fs::path& dir) { return readAll(dir / "screen.txt").rfind("Пример: ", 0) == 0; }

int shotCount(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir / "shots"))
    if (e.is_regular_file()) ++n;
  return n;
}

MonkeyFigures runMonkey(const MonkeyProgram& program) {
  const int presses = static_cast<int>(environmentNumber("EDRIVE_MONKEY_PRESSES", 200));
  const int seeds = static_cast<int>(environmentNumber("EDRIVE_MONKEY_SEEDS", 3));
  const long firstSeed = environmentNumber("EDRIVE_MONKEY_FIRST_SEED", 1);
  const int snapshots = static_cast<int>(environmentNumber("EDRIVE_MONKEY_SNAPSHOTS", 1));
  const bool keep = environmentNumber("EDRIVE_MONKEY_KEEP", 0) == 1;
  const fs::path root = fs::temp_directory_path() / ("edrive-monkey-" + program.name + "-" + std::to_string(::getpid()));

  MonkeyFigures figures;
  for (long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    MonkeyScript script(static_cast<std::uint64_t>(seed) * 1000003u + (program.name == "tulem" ? 1 : 2));
    // Odd seeds end through the exit question, even ones where the script runs out.
    script.fill(presses, seed % 2 == 1);
    const fs::path dir = root / ("seed-" + std::to_string(seed));
    BoundedRun run;
    std::string failure = runScript(program, script.text(), dir, presses, run);
    figures.seconds += run.seconds;
    figures.scripted += script.presses();
    if (failure.empty()) {
      const bool atExit = endedAtTheExitQuestion(dir);
      (atExit ? figures.exitQuestion : figures.scriptEnd) += 1;
      // A run that ended where its script ran out took every press; one that left
      // through the exit question took at least those before its last marker.
      const int shots = shotCount(dir);
      if (!atExit || shots == script.markers())
        figures.delivered += script.presses();
      else
        figures.delivered += static_cast<long>(shots) * markerEvery;
    }
    // The same presses cut short: the screen on the way there.
    for (int k = 1; failure.empty() && k <= snapshots; ++k) {
      const int lines = static_cast<int>(static_cast<long>(script.presses()) * k / (snapshots + 1));
      const fs::path cutDir = root / ("seed-" + std::to_string(seed) + "-cut-" + std::to_string(lines));
      BoundedRun cut;
      failure = runScript(program, script.cutAfter(lines), cutDir, presses, cut);
      figures.seconds += cut.seconds;
      if (failure.empty()) {
        if (!keep) fs::remove_all(cutDir);
      } else {
        failure += " (script cut after " + std::to_string(lines) + " lines)";
        ADD_FAILURE() << program.name << " seed " << seed << ": " << failure << "\nkept in " << cutDir << "\n"
                      << cut.output.substr(0, 4000);
      }
    }
    if (!failure.empty()) {
      ++figures.failures;
      if (failure.find("cut after") == std::string::npos)
        ADD_FAILURE() << program.name << " seed " << seed << ": " << failure << "\nkept in " << dir << "\n"
                      << run.output.substr(0, 4000);
    } else if (!keep) {
      fs::remove_all(dir);
    }
  }
  if (figures.failures == 0 && !keep) fs::remove_all(root);
  if (keep || figures.failures > 0) std::cout << "[ monkey ] runs kept in " << root << "\n";
  std::cout << "[ monkey ] " << program.name << ": seeds " << firstSeed << ".." << firstSeed + seeds - 1
            << ", presses scripted " << figures.scripted << ", delivered at least " << figures.delivered
            << ", ended at the exit question " << figures.exitQuestion << ", at the script's end " << figures.scriptEnd
            << ", failed " << figures.failures << ", " << figures.seconds << " s\n";
  return figures;
}

TEST(KeyMonkey, ScriptsAreTheSameForTheSameSeed) {
  MonkeyScript a(7), b(7), c(8);
  a.fill(500, false);
  b.fill(500, false);
  c.fill(500, false);
  EXPECT_EQ(a.text(), b.text());
  EXPECT_NE(a.text(), c.text());
}

TEST(KeyMonkey, TulemEndsNormallyWithFiniteNumbers) {
  const MonkeyFigures f = runMonkey({"tulem", EDRIVE_TULEM_EXE});
  EXPECT_EQ(f.failures, 0);
}

TEST(KeyMonkey, KasinEndsNormallyWithFiniteNumbers) {
  const MonkeyFigures f = runMonkey({"kasin", EDRIVE_KASIN_EXE});
  EXPECT_EQ(f.failures, 0);
}

}  // namespace
}  // namespace edrive::e2e
