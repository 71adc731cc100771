// tulem-98 as a user runs it: the example start calculated to the result view, in
// the graph and the numeric view, continued, and traced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

struct Outcome {
  RunResult result;
  std::vector<std::string> screen;  // the text dump, one string a row
  std::string png;
  std::vector<std::string> trace;
};

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Title (Space), the example set (F4), Esc to calculate, then `keys`.
Outcome runTulem(const std::string& name, const std::string& keys) {
  testing::TempDir dir("engine-" + name);
  Outcome o;
  o.result = runCommand("cd " + shellQuote(dir.path.string()) + " && " + shellQuote(EDRIVE_TULEM_EXE) +
                        " --headless --clock 1999-07-03T12:00:00 --keys " + shellQuote("Space F4 Esc " + keys) +
                        " --text-dump screen.txt --screenshot screen.png --trace trace.csv");
  o.screen = splitLines(testing::readBytes(dir / "screen.txt"));
  o.screen.resize(30);
  o.png = testing::readBytes(dir / "screen.png");
  o.trace = splitLines(testing::readBytes(dir / "trace.csv"));
  return o;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const std::string resultKeys = "   F1-помощь, F5-продолжить расчет, F7-ч/б графика, F8-таблица, F9-параметры";

TEST(TulemEndToEnd, TheExampleStartReachesTheResultView) {
  // Two stage switches (15 and 30 rad/s) each wait for a key.
  const Outcome o = runTulem("result", "x x");
  ASSERT_EQ(o.result.exitCode, 0) << o.result.out;
  EXPECT_EQ(o.screen[29], resultKeys);
  EXPECT_EQ(o.screen[1], " M,I    W                                                     t    =   21.00200");
  EXPECT_EQ(o.screen[2].substr(0, 3), "  3");  // the fitted current and torque scale
  EXPECT_EQ(o.screen[15], "                     4.00        8.00        12.00       16.00        20.00 t,c");
  EXPECT_TRUE(endsWith(o.screen[25], "Iквt =  153731.175" + std::string(38, ' ') + "TULEM-98")) << o.screen[25];
  EXPECT_TRUE(endsWith(o.screen[26], "12:00:00")) << o.screen[26];
  EXPECT_TRUE(endsWith(o.screen[27], std::string(37, ' ') + "03/07/1999")) << o.screen[27];
  EXPECT_TRUE(startsWith(o.screen[27], "              L    =     802.821")) << o.screen[27];
  EXPECT_EQ(o.png.substr(1, 3), "PNG");
  // One trace row per step of the whole axis: 10501 steps to t ≥ 21 s.
  ASSERT_EQ(o.trace.size(), 1u + 10501u);
  EXPECT_EQ(o.trace[0], "pass,t,stage,R,I,W1,L,M12,W2,M");
  EXPECT_EQ(o.trace[1].substr(0, 10), "1,0.002,1,");
  EXPECT_EQ(o.trace[10501].substr(0, 6), "10501,");
}

TEST(TulemEndToEnd, TheNumericViewEndsWithItsNumbersAndWaitsForAKey) {
  // F8 early in the run; the stage pauses stand over the table; the run's end waits.
  const Outcome o = runTulem("numeric", "~50 F8 x x");
  ASSERT_EQ(o.result.exitCode, 0) << o.result.out;
  EXPECT_EQ(o.screen[29], "                             Нажмите любую клавишу !");
  EXPECT_TRUE(startsWith(o.screen[1], "         Время, с ....")) << o.screen[1];
  EXPECT_TRUE(endsWith(o.screen[1], ".....        21.0020")) << o.screen[1];
  EXPECT_EQ(o.screen[22], std::string(42, ' ') + "t    =   21.00200");
}

TEST(TulemEndToEnd, ContinuingAfterTheEndOfTheAxisStartsANewOneAndTracesItToo) {
  const Outcome o = runTulem("continue", "x x F5");
  ASSERT_EQ(o.result.exitCode, 0) << o.result.out;
  EXPECT_EQ(o.screen[29], resultKeys);
  // The second axis again to 21 s, its passes counted from 1 again.
  ASSERT_EQ(o.trace.size(), 1u + 2u * 10501u);
  EXPECT_EQ(o.trace[10502].substr(0, 8), "1,0.002,");
  EXPECT_EQ(o.trace[2 * 10501].substr(0, 6), "10501,");
}

TEST(TulemEndToEnd, F9GoesBackToTheParameterMenu) {
  const Outcome o = runTulem("back", "x x F9");
  ASSERT_EQ(o.result.exitCode, 0) << o.result.out;
  bool menuKeys = false;
  for (const std::string& row : o.screen)
    menuKeys = menuKeys || row.find("Esc-расчет, F1-помощь") != std::string::npos;
  EXPECT_TRUE(menuKeys);
}

}  // namespace
}  // namespace edrive::e2e
