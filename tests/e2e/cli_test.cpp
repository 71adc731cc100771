/*
 * Runs the built program through the shell and checks its command line from outside: exit codes,
 * printed text and the files it leaves. A test builds a command string, hands it to `runCommand`,
 * then reads `exitCode` and `out`; tests that need files make their own temporary directory. Exit
 * 0 stands for a completed run, 2 for a rejected option or an output that cannot be written, and 1
 * for a window that cannot open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "e2e/run_program.h"
#include "screen/png_file.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

// Kept unquoted; each command passes it through `shellQuote`, so a build path with spaces stays
// one word.
const std::string tulem = EDRIVE_TULEM_EXE;

TEST(CommandLine, HelpAndVersionExitZero) {
  RunResult help = runCommand(shellQuote(tulem) + " --help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--keys", "--screenshot", "--text-dump", "--shots", "--printer",
                             "--drive", "--clock", "--trace", "--scale", "--fullscreen", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  RunResult version = runCommand(shellQuote(tulem) + " --version");
  EXPECT_EQ(version.exitCode, 0);
  // `rfind` from position 0 can match only at index 0, so this is a "starts with" test; the rest
  // of the version line is left free.
  EXPECT_EQ(version.out.rfind("tulem-98 ", 0), 0u) << version.out;
}

TEST(CommandLine, ShortFormsGiveTheSameAsTheLongOnes) {
  const std::string help = runCommand(shellQuote(tulem) + " --help").out;
  // `std::pair` deduces both literals as `const char*`, which gives the two entries one type
  // although their strings differ in length.
  for (const auto& [shortForm, longForm] : {std::pair{"-h", "--help"}, std::pair{"-V", "--version"}}) {
    RunResult s = runCommand(shellQuote(tulem) + " " + shortForm);
    RunResult l = runCommand(shellQuote(tulem) + " " + longForm);
    EXPECT_EQ(s.exitCode, 0) << shortForm;
    EXPECT_EQ(s.out, l.out) << shortForm;
    EXPECT_NE(help.find(std::string(shortForm) + ", " + longForm), help.npos) << "--help names " << shortForm;
  }
  // After "--" they are arguments like any other: the data directory stays e:\ .
  testing::TempDir dir("short-after-dashes");
  // The `cd` matters because `out.txt` is relative: the dump lands in the temporary directory.
  RunResult r = runCommand("cd " + shellQuote(dir.path.string()) + " && " + shellQuote(tulem) +
                           " --headless --keys 'Space F10 Enter' --text-dump out.txt -- -h");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST(CommandLine, ScaleOrFullScreenWithHeadlessWarnsAndRuns) {
  testing::TempDir dir("scale-headless");
  const struct {
    const char* options;
    const char* warning;
  } cases[] = {
      {"--scale 3", "tulem-98: --scale has no effect with --headless\n"},
      {"--fullscreen", "tulem-98: --fullscreen has no effect with --headless\n"},
  };
  for (const auto& c : cases) {
    // `/` binds tighter than `+`, so the dump's path is joined first and then appended to the
    // command.
    RunResult r = runCommand(shellQuote(tulem) + " --headless " + c.options + " --keys Space --text-dump " +
                             dir / "out.txt");
    EXPECT_EQ(r.exitCode, 0) << c.options << ": " << r.out;
    // Equality, not a search: the warning must be the whole output.
    EXPECT_EQ(r.out, c.warning) << c.options;
    EXPECT_FALSE(testing::readBytes(dir / "out.txt").empty()) << c.options;
  }
  // The counterpart without either option: no warning may appear.
  RunResult quiet = runCommand(shellQuote(tulem) + " --headless --keys Space");
  EXPECT_EQ(quiet.out, "");
}

// The warning comes from reading the script, before any backend: headless and with a
// window alike (here one that cannot open: the line comes before the display's).
TEST(CommandLine, AKeyNameInAnotherCaseIsTypedAndWarnedOnce) {
  testing::TempDir dir("key-case");
  const std::string warning = "tulem-98: key script: 'esc' is typed as text; the key is Esc\n";
  // `esc` stands twice in the script, yet the output must equal a single warning line.
  RunResult headless = runCommand(shellQuote(tulem) + " --headless --keys 'Space esc esc' --text-dump " +
                                  dir / "typed.txt");
  EXPECT_EQ(headless.exitCode, 0) << headless.out;
  EXPECT_EQ(headless.out, warning);
  RunResult plain = runCommand(shellQuote(tulem) + " --headless --keys 'Space e s c' --text-dump " + dir / "plain.txt");
  EXPECT_EQ(plain.out, "");
  // Six typed letters here and three there must leave the same screen text.
  EXPECT_EQ(testing::readBytes(dir / "typed.txt"), testing::readBytes(dir / "plain.txt"));

  if (std::getenv("EDRIVE_PROGRAMS_DIR")) return;  // the node build has no window
  // `env -u` removes the display variables for this command only, so the window cannot open even
  // on a desktop.
  RunResult window = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + shellQuote(tulem) +
                                " --keys 'Space esc'");
  EXPECT_EQ(window.exitCode, 1) << window.out;
  EXPECT_EQ(window.out.rfind(warning, 0), 0u) << window.out;
}

TEST(CommandLine, BadOptionsAndUnwritableOutputsGiveOneLineAndExitTwo) {
  testing::TempDir dir("cli");
  // Each entry is a piece of shell text, not one argument: in the third, the shell strips the
  // single quotes and the program receives `"open`, a quote never closed.
  const char* bad[] = {
      "--bogus",
      "--keys",
      "--headless --keys '\"open'",
      "--headless --keys @/nonexistent.keys",
      "--headless --clock 2026-13-01T00:00:00",
      "--scale 0",
      "--drive E",
      "--drive E=/nonexistent-dir",
      "--headless --screenshot /nonexistent-dir/x.png",
      "--headless --text-dump /nonexistent-dir/x.txt",
      "--printer /nonexistent-dir/x.prn",
      "--shots /nonexistent-dir",
      "--headless=yes",
  };
  for (const char* args : bad) {
    RunResult r = runCommand(shellQuote(tulem) + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.out;
    // Counts line ends, so a message without its newline (0) fails just as a longer usage text
    // would.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
}

TEST(CommandLine, HeadlessRunWritesTextDumpAndScreenshot) {
  testing::TempDir dir("headless");
  RunResult r = runCommand(shellQuote(tulem) + " --headless --keys Space --text-dump " + dir / "out.txt" +
                           " --screenshot " + dir / "out.png");
  // Stops here on failure, since the files read below come from this run.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_FALSE(testing::readBytes(dir / "out.txt").empty());
  int w = 0, h = 0;
  std::vector<Rgb> pixels;
  EXPECT_TRUE(readPngRgb(dir / "out.png", w, h, pixels));
  EXPECT_EQ(w, 640);
}

TEST(CommandLine, PrintScreenSavesNumberedShots) {
  testing::TempDir dir("shots");
  // Both presses fall in one run, so the second must take the next number, 0002, and not replace
  // 0001.
  RunResult r = runCommand(shellQuote(tulem) + " --headless --keys 'PrtSc PrtSc' --shots " + dir.path.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "tulem-98-0001.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "tulem-98-0002.png"));
}

}  // namespace
}  // namespace edrive::e2e
