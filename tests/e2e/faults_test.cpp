// Whole-program behaviour under faults: Russian folder names, outputs that are
// links, devices or cannot be written, odd parameter files, signals.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/run_program.h"

namespace edrive::e2e {
namespace {

namespace fs = std::filesystem;

std::string tulem(const std::string& args) { return shellQuote(EDRIVE_TULEM_EXE) + " --headless " + args; }

std::string keys(const std::string& script) { return "--keys " + shellQuote(script); }

TEST(Faults, ACyrillicDataDirectoryIsFoundWhateverItsCaseAndNamedInUtf8) {
  ScratchDir dir("faults-cyrillic");
  fs::create_directories(dir.path / "ДАН");
  const std::string drive = "--drive " + shellQuote("C=" + dir.path.string()) + " ";
  RunResult save = runCommand(tulem(drive + keys("Space F4 Shift F2") + " --text-dump " +
                                    shellQuote(dir / "save.txt") + " " + shellQuote("c:\\дан\\")));
  ASSERT_EQ(save.exitCode, 0) << save.out;
  EXPECT_EQ(readFile(dir / "save.txt").find("ОШИБКА"), std::string::npos) << readFile(dir / "save.txt");
  EXPECT_TRUE(fs::is_regular_file(dir.path / "ДАН" / "TULEM.DAT"));

  // A new folder's file is created under a name every host tool can show.
  fs::create_directories(dir.path / "Новая");
  RunResult other = runCommand(tulem(drive + keys("Space F4 Shift F2") + " " + shellQuote("c:\\НОВАЯ\\")));
  ASSERT_EQ(other.exitCode, 0) << other.out;
  EXPECT_TRUE(fs::is_regular_file(dir.path / "Новая" / "TULEM.DAT"));
}

TEST(Faults, AFifoAsTheParameterFileGivesTheLoadErrorAtF3InsteadOfBlocking) {
  ScratchDir dir("faults-fifo");
  ASSERT_EQ(::mkfifo((dir.path / "TULEM.DAT").c_str(), 0600), 0);
  RunResult r = runCommand("timeout 60 " + tulem("--drive " + shellQuote("E=" + dir.path.string()) + " " +
                                                 keys("Space F3") + " --text-dump " + shellQuote(dir / "out.txt")));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(readFile(dir / "out.txt").find("ОШИБКА  75"), std::string::npos) << readFile(dir / "out.txt");
}

}  // namespace
}  // namespace edrive::e2e
