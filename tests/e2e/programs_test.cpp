// The two drive programs run as a user would: through the title to the menu,
// the parameter file on a mapped drive, and out through F10 and "Да".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/run_program.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

// Runs each drive program headless with a scripted key sequence and checks the exit code and the
// text dump left at the end. One table holds what differs between the programs, and every test
// loops over it, so a new row is covered by all tests. Each run is a fresh process that shares
// only the files in a scratch directory with other runs, so a test that loads must first have
// saved.
struct Program {
  std::string exe;
  std::string name;      // as in the usage line
  std::string title;     // on the menu frame
  std::string dataFile;
  std::string toMenu;    // keys from the start to the menu
};

const Program programs[] = {
    {EDRIVE_TULEM_EXE, "TULEM", "[ Tulem'98 ]", "TULEM.DAT", "Space"},
    {EDRIVE_KASIN_EXE, "KASIN", "[ Kasin'98 ]", "KASIN.DAT", "Space Space"},  // title, universal curve
};

// The keys that lead to the menu are put in front, so callers script from the menu on. `extra`
// goes into the shell command unquoted because it may hold several arguments; callers quote each
// value themselves.
RunResult runHeadless(const Program& p, const std::string& keys, const std::string& dump,
                      const std::string& extra = "") {
  return runCommand(shellQuote(p.exe) + " --headless --keys " + shellQuote(p.toMenu + " " + keys) + " --text-dump " +
                    shellQuote(dump) + " " + extra);
}

TEST(DrivePrograms, TitleThenMenuThenF10YesLeavesTheUsageLines) {
  for (const Program& p : programs) {
    testing::TempDir dir("programs-exit");
    // With no further keys the script runs out at the menu, so the dump shows the menu itself.
    RunResult menu = runHeadless(p, "", dir / "menu.txt");
    // ASSERT leaves the whole test, so a failure here also skips the programs still to come.
    ASSERT_EQ(menu.exitCode, 0) << p.name << menu.out;
    const std::string screen = testing::readBytes(dir / "menu.txt");
    EXPECT_NE(screen.find(p.title), std::string::npos) << p.name << "\n" << screen;
    EXPECT_NE(screen.find("Esc-расчет, F1-помощь, F2-запись, F3-считывание, F6-настройка, F10-выход"),
              std::string::npos)
        << p.name;

    RunResult exit = runHeadless(p, "F10 Enter", dir / "exit.txt");
    EXPECT_EQ(exit.exitCode, 0) << p.name << exit.out;
    std::string text = testing::readBytes(dir / "exit.txt");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // For TULEM the first line is "Пример: TULEM-98 c:\", with trailing newlines already stripped
    // from the dump.
    EXPECT_EQ(text, "Пример: " + p.name + "-98 c:\\\n'c:\\' - путь к файлу " + p.name +
                        ".DAT ('e:\\' по умолчанию).")
        << p.name;
  }
}

TEST(DrivePrograms, ExampleSetSavedAndLoadedThroughTheCommandLinesDirectory) {
  for (const Program& p : programs) {
    testing::TempDir dir("programs-file");
    std::filesystem::create_directories(dir.path / "data");
    // The data directory comes from the command tail, on a drive mapped to the scratch dir.
    RunResult save = runHeadless(p, "F4 Shift F2 F10 Enter", dir / "save.txt",
                                 "--drive " + shellQuote("C=" + dir.path.string()) + " " + shellQuote("c:\\data\\"));
    ASSERT_EQ(save.exitCode, 0) << p.name << save.out;
    const std::string saved = testing::readBytes(dir.path / "data" / p.dataFile);
    // Compared byte for byte, so any change of number format or line ending in the saved file
    // fails here.
    EXPECT_EQ(saved, testing::readBytes(std::filesystem::path(EDRIVE_TEST_DATA) / "params" / p.dataFile)) << p.name;

    RunResult load = runHeadless(p, "F3 Shift", dir / "load.txt",
                                 "--drive " + shellQuote("C=" + dir.path.string()) + " " + shellQuote("c:\\data\\"));
    ASSERT_EQ(load.exitCode, 0) << p.name << load.out;
    // The two leading spaces belong to the match: without them 1220.00000 would pass too.
    EXPECT_NE(testing::readBytes(dir / "load.txt").find("  220.00000"), std::string::npos) << p.name;
  }
}

TEST(DrivePrograms, MissingFileIsReportedAndTheProgramGoesOn) {
  for (const Program& p : programs) {
    testing::TempDir dir("programs-missing");
    RunResult r = runHeadless(p, "F3", dir / "out.txt", "--drive " + shellQuote("E=" + dir.path.string()));
    ASSERT_EQ(r.exitCode, 0) << p.name << r.out;
    EXPECT_NE(testing::readBytes(dir / "out.txt").find("Файл " + p.dataFile + " не обнаружен"), std::string::npos)
        << p.name;

    // Space answers the message, so that F10 reaches the menu.
    RunResult after = runHeadless(p, "F3 Space F10 Enter", dir / "after.txt",
                                  "--drive " + shellQuote("E=" + dir.path.string()));
    EXPECT_EQ(after.exitCode, 0) << p.name << after.out;
    // rfind from position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(testing::readBytes(dir / "after.txt").rfind("Пример: ", 0), 0u) << p.name;
  }
}

}  // namespace
}  // namespace edrive::e2e
