// Whole-program behaviour under faults: Russian folder names, outputs that are
// links, devices or cannot be written, odd parameter files, signals.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

namespace fs = std::filesystem;

// Only the executable's path is quoted here; `args` goes to the shell as it stands, so callers
// quote their own paths and scripts.
std::string tulem(const std::string& args) { return shellQuote(EDRIVE_TULEM_EXE) + " --headless " + args; }

// The keys of a script are separated by spaces, so the whole script has to reach the program as
// one shell word.
std::string keys(const std::string& script) { return "--keys " + shellQuote(script); }

TEST(Faults, ACyrillicDataDirectoryIsFoundWhateverItsCaseAndNamedInUtf8) {
  testing::TempDir dir("faults-cyrillic");
  fs::create_directories(dir.path / "ДАН");
  const std::string drive = "--drive " + shellQuote("C=" + dir.path.string()) + " ";
  // The folder on disk is in capitals and the argument in small letters, so the save succeeds only
  // if Cyrillic letters are matched without regard to case.
  RunResult save = runCommand(tulem(drive + keys("Space F4 Shift F2") + " --text-dump " +
                                    shellQuote(dir / "save.txt") + " " + shellQuote("c:\\дан\\")));
  ASSERT_EQ(save.exitCode, 0) << save.out;
  // An error shown on the screen does not change the exit code, so the dump has to be searched for
  // it as well.
  EXPECT_EQ(testing::readBytes(dir / "save.txt").find("ОШИБКА"), std::string::npos) << testing::readBytes(dir / "save.txt");
  EXPECT_TRUE(fs::is_regular_file(dir.path / "ДАН" / "TULEM.DAT"));

  // A new folder's file is created under a name every host tool can show.
  fs::create_directories(dir.path / "Новая");
  RunResult other = runCommand(tulem(drive + keys("Space F4 Shift F2") + " " + shellQuote("c:\\НОВАЯ\\")));
  ASSERT_EQ(other.exitCode, 0) << other.out;
  EXPECT_TRUE(fs::is_regular_file(dir.path / "Новая" / "TULEM.DAT"));
}

TEST(Faults, AFifoAsTheParameterFileGivesTheLoadErrorAtF3InsteadOfBlocking) {
  testing::TempDir dir("faults-fifo");
  ASSERT_EQ(::mkfifo((dir.path / "TULEM.DAT").c_str(), 0600), 0);
  // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here.
  // `timeout` turns such a hang into a non-zero exit code after 60 s.
  RunResult r = runCommand("timeout 60 " + tulem("--drive " + shellQuote("E=" + dir.path.string()) + " " +
                                                 keys("Space F3") + " --text-dump " + shellQuote(dir / "out.txt")));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(testing::readBytes(dir / "out.txt").find("ОШИБКА  75"), std::string::npos) << testing::readBytes(dir / "out.txt");
}

// Runs `command` with files limited to 512 bytes: writes beyond fail as on a full disk.
std::string withFullDisk(const std::string& command) {
  // Going over the limit raises SIGXFSZ, which would kill the program; with the signal ignored the
  // write fails with EFBIG instead, and an ignored signal stays ignored across `exec`. `command`
  // must be a single simple command, because `exec` replaces the shell with it. It is quoted once
  // more here, so its own quotes survive the outer shell.
  return "sh -c " + shellQuote("trap '' XFSZ; ulimit -f 1; exec " + command);
}

TEST(Faults, OutputsThroughLinksReachTheLinkedFilesAndLeaveTheLinks) {
  testing::TempDir dir("faults-links");
  fs::create_directories(dir.path / "real");
  // One link has an absolute target and the other a relative one, which counts from the link's own
  // directory. Neither target exists yet, so the program has to create the files through the
  // links.
  fs::create_symlink(dir.path / "real" / "dump.txt", dir.path / "dump.txt");
  fs::create_symlink(fs::path("real") / "shot.png", dir.path / "shot.png");
  RunResult r = runCommand(tulem(keys("Space") + " --text-dump " + shellQuote(dir / "dump.txt") +
                                 " --screenshot " + shellQuote(dir / "shot.png")));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Renaming a finished temporary over the given name would replace the link with a regular file,
  // and this check would fail.
  EXPECT_TRUE(fs::is_symlink(dir.path / "dump.txt"));
  EXPECT_TRUE(fs::is_symlink(dir.path / "shot.png"));
  EXPECT_NE(testing::readBytes(dir.path / "real" / "dump.txt").find("[ Tulem'98 ]"), std::string::npos);
  // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
  EXPECT_EQ(testing::readBytes(dir.path / "real" / "shot.png").substr(1, 3), "PNG");
}

TEST(Faults, AScreenshotIntoAFifoIsWrittenIntoItAndTheFifoStays) {
  testing::TempDir dir("faults-fifo-shot");
  ASSERT_EQ(::mkfifo((dir.path / "shot.png").c_str(), 0600), 0);
  // Opening a FIFO for writing waits for a reader, so `cat` is started in the background before
  // the program runs.
  RunResult r = runCommand("(cat " + shellQuote(dir / "shot.png") + " > " + shellQuote(dir / "got.png") + " &); " +
                           tulem(keys("Space") + " --screenshot " + shellQuote(dir / "shot.png")) + "; wait");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  struct stat st {};
  // `lstat` looks at the name itself, so a regular file put in the FIFO's place would be seen.
  ASSERT_EQ(::lstat((dir.path / "shot.png").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(Faults, ATraceThatCannotBeWrittenEndsWithExitTwo) {
  testing::TempDir dir("faults-trace");
  // /dev/full can be opened, but writes to it fail with "no space left", so the fault appears only
  // once the trace is written out.
  fs::create_symlink("/dev/full", dir.path / "trace.csv");
  RunResult r = runCommand(tulem(keys("Space") + " --trace " + shellQuote(dir / "trace.csv")));
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("trace: cannot write"), std::string::npos) << r.out;
}

TEST(Faults, ATextDumpOnAFullDiskLeavesThePreviousDumpAndExitsTwo) {
  testing::TempDir dir("faults-dump");
  {
    std::ofstream old(dir / "dump.txt");
    old << "previous dump\n";
  }
  RunResult r = runCommand(withFullDisk(tulem(keys("Space") + " --text-dump " + shellQuote(dir / "dump.txt"))));
  EXPECT_EQ(r.exitCode, 2) << r.out;
  EXPECT_NE(r.out.find("cannot write text dump " + (dir / "dump.txt")), std::string::npos) << r.out;
  // The old text must survive whole, so the dump's file may not be truncated before the new
  // contents are known to fit.
  EXPECT_EQ(testing::readBytes(dir / "dump.txt"), "previous dump\n");
  // The old dump.txt is the one name expected; a second would be a partly written file.
  std::size_t names = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path)) ++names;
  EXPECT_EQ(names, 1u) << "a temporary was left behind";
}

TEST(Faults, APrintScreenThatCannotBeSavedSaysWhichFileAndWhyAndTheProgramGoesOn) {
  testing::TempDir dir("faults-prtsc");
  // F10 and Enter come after the failed shot, so exit code 0 shows that the program still took
  // keys and ended in the ordinary way.
  RunResult r = runCommand(withFullDisk(tulem(keys("Space PrtSc F10 Enter") + " --shots " + shellQuote(dir.path.string()))));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // "File too large" is the system's text for EFBIG, the error that the file size limit of
  // `withFullDisk` causes.
  EXPECT_NE(r.out.find("cannot save screenshot " + (dir / "tulem-98-0001.png") + ": File too large"), std::string::npos)
      << r.out;
  EXPECT_TRUE(fs::is_empty(dir.path));
}

// A working directory nobody may write into, with Print Screen left to its default.
TEST(Faults, AReadOnlyWorkingDirectoryDoesNotStopTheStartAndAShotThereIsRefusedInWords) {
  testing::TempDir dir("faults-readonly");
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
  // Root may write anywhere; the program then runs as an ordinary user, from a
  // copy of its own, since that user may not reach the build.
  std::string user, program = EDRIVE_TULEM_EXE;
  testing::TempDir copy("faults-readonly-program");
  if (::geteuid() == 0) {
    if (runCommand("command -v setpriv").exitCode != 0) GTEST_SKIP() << "needs setpriv to run as a user";
    user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    program = testing::reachableCopy(EDRIVE_TULEM_EXE, copy.path);
    // A sanitizer's suppressions file (in the checkout) is read by the program too.
    if (const char* lsan = std::getenv("LSAN_OPTIONS")) {
      std::string options = lsan;
      const auto at = options.find("suppressions=");
      if (at != std::string::npos) {
        const auto start = at + 13, end = std::min(options.find(':', start), options.size());
        const fs::path file = options.substr(start, end - start);
        fs::copy_file(file, copy.path / file.filename());
        options.replace(start, end - start, (copy.path / file.filename()).string());
        user = "env LSAN_OPTIONS=" + shellQuote(options) + " " + user;
      }
    }
    if (runCommand(user + "test -x " + shellQuote(program)).exitCode != 0)
      GTEST_SKIP() << "the user 65534 cannot reach " << copy.path << " (TMPDIR?)";
  }
  RunResult r = runCommand("cd " + shellQuote(dir.path.string()) + " && " + user + shellQuote(program) +
                           " --headless " + keys("Space PrtSc F10 Enter") + " --printer /dev/null");
  fs::permissions(dir.path, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("cannot save screenshot ./tulem-98-0001.png: Permission denied"), std::string::npos) << r.out;
}

// The type-ahead rule: a flush discards what was typed ahead, also a scripted
// press; the file keeps the value of the first save, and stderr says why.
TEST(Faults, AScriptedPressThatAFlushDiscardsIsNamedOnStderr) {
  testing::TempDir dir("faults-flush");
  RunResult r = runCommand("cd " + shellQuote(dir.path.string()) + " && " +
                           tulem(keys("Space F4 F2 Enter 6 Enter F2")));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The first eight bytes are the whole first entry with its line end. The 6 typed after the first
  // F2 would stand here if the second F2 had saved.
  EXPECT_EQ(testing::readBytes(dir / "TULEM.DAT").substr(0, 8), " 64.4 \r\n");
  EXPECT_NE(r.out.find("tulem-98: key script: F2 was discarded by a flush after press 7 of 7\n"), std::string::npos)
      << r.out;

  // The control run: with no press lost to a flush, stderr stays empty.
  RunResult quiet = runCommand("cd " + shellQuote(dir.path.string()) + " && " + tulem(keys("Space F4 F2")));
  EXPECT_EQ(quiet.out, "");
}

// A loaded value far too wide for the menu's "#####.#####" stays inside its row
// and the frame.
TEST(Faults, AnOverflowingMenuValueIsCutAtTheFrame) {
  testing::TempDir dir("faults-wide");
  std::string file = testing::readBytes(fs::path(EDRIVE_TEST_DATA) / "params" / "TULEM.DAT");
  std::size_t line4 = 0;
  for (int k = 0; k < 3; ++k) line4 = file.find("\r\n", line4) + 2;
  // The line end stays in place, so the entries after it keep their positions. 1D308 is 10 to the
  // power 308, still within the range of a double, so the value loads and only its display
  // overflows.
  file.replace(line4, file.find("\r\n", line4) - line4, " 1D308 ");
  {
    std::ofstream out(dir / "TULEM.DAT", std::ios::binary);
    out << file;
  }
  RunResult r = runCommand(tulem("--drive " + shellQuote("E=" + dir.path.string()) + " " + keys("Space F3 Shift") +
                                 " --text-dump " + shellQuote(dir / "menu.txt")));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::istringstream menu(testing::readBytes(dir / "menu.txt"));
  std::string row;
  for (int k = 0; k < 5; ++k) std::getline(menu, row);
  EXPECT_EQ(row, "║         4.Номинальное напряжение, В ......................  %100000000000000 ║");
  // The next row must be untouched, which shows that the surplus digits were cut and did not run
  // on into it.
  std::getline(menu, row);
  EXPECT_EQ(row, "║         5.Невыключаемое сопротивление якорной цепи, Ом ...      0.10000      ║");
}

// Signals end a headless program as its own ending does: the trace whole, the
// text dump written, exit 128 + the signal. The script keeps the program busy in
// the result view (~N safe points) until the signal comes.
TEST(Faults, SignalsEndTheProgramAsItsOwnEndingDoes) {
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    testing::TempDir dir("faults-signal");
    // The paths are built before the fork, so the child has nothing left to do but `execl`.
    const std::string dump = dir / "dump.txt", trace = dir / "trace.csv";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A shell would start a background job with SIGINT ignored; exec directly.
      ::execl(EDRIVE_TULEM_EXE, EDRIVE_TULEM_EXE, "--headless", "--keys", "Space F4 Esc x x ~1000000000 Shift",
              "--text-dump", dump.c_str(), "--trace", trace.c_str(), "--printer", "/dev/null", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::usleep(1500 * 1000);
    ::kill(child, signo);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The program has to catch the signal and exit by itself; one killed by the signal's default
    // action would not count as exited.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    // SIGTERM is 15, for example, so the expected code is 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + signo);
    EXPECT_NE(testing::readBytes(dump).find("Wкон"), std::string::npos) << signo;
    const std::string rows = testing::readBytes(trace);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), '\n');
    // The search starts before the final newline and so finds the one that ends the row before:
    // for "a\nb\n" it starts at index 2, finds index 1 and leaves "b\n".
    const std::string last = rows.substr(rows.rfind('\n', rows.size() - 2) + 1);
    // Nine commas separate ten fields, so a row cut off in the middle is noticed.
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 9) << last;
  }
}

// Where the screen shows only a number, one line on stderr says what failed.
TEST(Faults, AnErrorNumberOnTheScreenIsExplainedInOneLineOnStderr) {
  testing::TempDir dir("faults-explain");
  fs::create_directories(dir.path / "short");
  {
    std::ofstream out(dir / "short/TULEM.DAT", std::ios::binary);
    // Two entries and then the end of the file: the load fails when it looks for the third.
    out << " 1 \r\n 2 \r\n";
  }
  fs::create_directories(dir.path / "bad");
  {
    std::ofstream out(dir / "bad/TULEM.DAT", std::ios::binary);
    // The second entry holds a control byte, which the message must show as the visible text \x01.
    out << " 1 \r\n x\x01 \r\n";
  }
  // `line` is the complete last line of the output, its newline included.
  struct Case {
    std::string dataDirectory;
    std::string keys;
    std::string line;
  };
  const std::string root = dir.path.string();
  // Only drive C is mapped, so Q: fails before any directory is looked up. Messages about a file
  // that was found give its host path; the other two give the DOS path.
  const std::vector<Case> cases = {
      {"c:\\нет\\", "Space F3", "error 76: C:\\нет\\tulem.dat: no directory нет in " + root + "\n"},
      {"q:\\", "Space F2", "error 76: Q:\\tulem.dat: drive Q: is not mapped (--drive Q=DIR)\n"},
      {"c:\\short\\", "Space F3", "error 62: " + root + "/short/TULEM.DAT ends after entry 2, entry 3 is missing\n"},
      {"c:\\bad\\", "Space F3", "error 13: " + root + "/bad/TULEM.DAT: entry 2 is not a number: \"x\\x01\"\n"},
  };
  for (const Case& c : cases) {
    RunResult r = runCommand(tulem("--drive " + shellQuote("C=" + root) + " " + keys(c.keys) + " --text-dump " +
                                   shellQuote(dir / "out.txt") + " " + shellQuote(c.dataDirectory)));
    EXPECT_EQ(r.exitCode, 0) << c.dataDirectory << r.out;
    // The last line explains the error; a data directory that is missing was told at the start.
    ASSERT_GE(r.out.size(), c.line.size()) << c.dataDirectory << r.out;
    // Only the tail is compared, since other lines may come first. The size check above keeps the
    // unsigned subtraction from wrapping.
    EXPECT_EQ(r.out.substr(r.out.size() - c.line.size()), c.line) << c.dataDirectory;
    EXPECT_NE(testing::readBytes(dir / "out.txt").find("ОШИБКА"), std::string::npos) << c.dataDirectory;
  }
}

}  // namespace
}  // namespace edrive::e2e
