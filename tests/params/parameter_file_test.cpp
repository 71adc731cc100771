// The parameter file through the menu's F2 and F3: the exact format, the round
// trip, and loads and saves that fail without harm.

#include "params/parameter_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "support/program_rig.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"
#include "uikit/selection_list.h"

namespace edrive {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRig;
using testing::TempDir;
using testing::readBytes;
using testing::settingsFor;
using testing::writeBytes;

// Reference files that saved files must match byte for byte; the load tests also use one as a file
// of the wrong program.
const fs::path fixtures = fs::path(EDRIVE_TEST_DATA) / "params";

// `count` lines of " 0 ", but the ones given.
std::string fileOf(int count, std::initializer_list<std::pair<int, const char*>> lines = {}) {
  std::string s;
  // Lines count from 1, like the entries in the menu, so {20, " 2 "} sets entry 20.
  for (int n = 1; n <= count; ++n) {
    std::string line = " 0 ";
    for (const auto& [number, text] : lines)
      if (number == n) line = text;
    // Every line ends in CR LF, the last one too, because the result is compared byte for byte
    // with saved files.
    s += line + "\r\n";
  }
  return s;
}

// Note: scripted presses come as fast as the program reads them. After F4 or F3,
// which ask the menu for a redraw, and after a typed number, "Shift" (a press that
// puts nothing in the buffer) lets the menu list come back before the next press,
// as a user's pause would; a function key typed ahead into a closed field is lost.

TEST(ParameterFile, SavedExampleSetsMatchTheirFixturesByteForByte) {
  struct Case {
    const ProgramProfile& profile;
    const char* file;
  } cases[] = {{seriesProfile(), "TULEM.DAT"}, {separateProfile(), "KASIN.DAT"}};
  for (const Case& c : cases) {
    TempDir dir("save-example");
    ProgramRig t(c.profile, "F4 Shift F2", settingsFor(dir.path));
    t.runMenu();
    ASSERT_TRUE(fs::exists(dir.path / c.file)) << c.file;
    EXPECT_EQ(readBytes(dir.path / c.file), readBytes(fixtures / c.file)) << c.file;
    // Exactly one file may remain, so a save must not leave a temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1) << c.file;
  }
}

TEST(ParameterFile, SavedRightAfterStartUpHoldsZerosButTheChoices) {
  TempDir dir("save-fresh");
  ProgramRig t(seriesProfile(), "F2", settingsFor(dir.path));
  t.runMenu();
  // One program writes 70 numbers and the other 32. The ones stand for choices, which have no zero
  // setting at start-up; all other entries are still 0. Both saves can share the directory because
  // the file names differ.
  EXPECT_EQ(readBytes(dir.path / "TULEM.DAT"), fileOf(70, {{20, " 1 "}, {70, " 1 "}}));
  ProgramRig k(separateProfile(), "F2", settingsFor(dir.path));
  k.runMenu();
  EXPECT_EQ(readBytes(dir.path / "KASIN.DAT"), fileOf(32, {{31, " 1 "}, {32, " 1 "}}));
}

TEST(ParameterFile, SavingShowsNothingAndReplacesTheOldFile) {
  TempDir dir("save-quiet");
  writeBytes(dir.path / "tulem.dat", "old\r\n");
  // This run presses the same keys without F2, and its screen is what the saving run must end
  // with.
  ProgramRig before(seriesProfile(), "F4 Shift Down", settingsFor(dir.path));
  before.runMenu();
  ProgramRig t(seriesProfile(), "F4 Shift Down F2", settingsFor(dir.path));
  t.runMenu();
  EXPECT_EQ(t.rig.screen.textDump(), before.rig.screen.textDump());
  // Entry n stands on row n + 1, so after one Down the mark is on row 3, entry 2.
  EXPECT_EQ(t.colourAt(3, 10), 2);
  // The existing file keeps its host name and gets the new contents.
  EXPECT_EQ(readBytes(dir.path / "tulem.dat"), readBytes(fixtures / "TULEM.DAT"));
  EXPECT_FALSE(fs::exists(dir.path / "TULEM.DAT"));
}

TEST(ParameterFile, RoundTripThroughTheFileRestoresEveryEntry) {
  for (const ProgramProfile* profile : {&seriesProfile(), &separateProfile()}) {
    TempDir dir("round-trip");
    ProgramRig saver(*profile, "F4 Shift Down Enter -12.375 Enter Shift F2", settingsFor(dir.path));
    saver.program.core.parameters.entry[static_cast<std::size_t>(profile->drive.entryCount - 1)] = 1.0 / 3;
    saver.runMenu();
    ProgramRig loader(*profile, "F3 Shift", settingsFor(dir.path));
    loader.runMenu();
    EXPECT_EQ(loader.program.core.parameters.entry, saver.program.core.parameters.entry) << profile->drive.name;
    EXPECT_EQ(loader.at(3, 63, 11), "  -12.37500") << profile->drive.name;
    EXPECT_EQ(loader.entry(2), -12.375) << profile->drive.name;
  }
}

TEST(ParameterFile, LoadingBringsTheDependentFieldsAlong) {
  TempDir dir("load-fields");
  writeBytes(dir.path / "TULEM.DAT",
             fileOf(70, {{1, " 50 "}, {2, " 100 "}, {3, " 300 "}, {20, " 2 "}, {70, " 2 "}}));
  ProgramRig t(seriesProfile(), "F3 Shift", settingsFor(dir.path));
  t.program.core.parameters.operatingMode = 2;
  t.program.core.parameters.brakingKind = 3;
  t.program.core.parameters.excitationCurrent = 40;
  t.program.core.inputs = {0.0, BrakingMode::Braking, 5, FluxMode::ExcitationCurrent, 0.4};
  t.program.core.run.speedLevel = 3;
  t.runMenu();
  EXPECT_EQ(t.at(11, 10, 51), "10.Момент статический реактивный, Н*м .............");
  EXPECT_EQ(t.at(3, 63, 11), "  100.00000");
  EXPECT_EQ(t.program.core.parameters.stateScale[1], 100);
  EXPECT_EQ(t.program.core.parameters.stateScale[2], 50);
  EXPECT_EQ(t.program.core.parameters.stateScale[4], 300);
  EXPECT_EQ(t.program.core.parameters.switchingControl, SwitchingControl::ByTime);
  EXPECT_EQ(t.program.core.parameters.operatingMode, 1);
  EXPECT_EQ(t.program.core.inputs.supplyVoltage, 1.0);
  EXPECT_EQ(t.program.core.inputs.brakingMode, BrakingMode::Start);
  EXPECT_EQ(t.program.core.inputs.fluxMode, FluxMode::ArmatureCurrent);
  // Not part of the file.
  EXPECT_EQ(t.program.core.parameters.brakingKind, 3);
  EXPECT_EQ(t.program.core.parameters.excitationCurrent, 40);
  EXPECT_EQ(t.program.core.run.speedLevel, 3);
}

TEST(ParameterFile, ReadsWhatOtherWritersMayHaveWritten) {
  TempDir dir("load-forms");
  // The forms covered are no surrounding blanks, a plus sign with a bare final point, a D
  // exponent, an E exponent and a missing leading zero. The lower-case host name must be found as
  // well.
  writeBytes(dir.path / "tulem.dat",
             fileOf(70, {{1, "64.4"}, {2, "  +125.  "}, {14, " 2D-05 "}, {15, "3.15E0"}, {16, "-.04 "}}));
  ProgramRig t(seriesProfile(), "F3 Shift", settingsFor(dir.path));
  t.runMenu();
  EXPECT_EQ(t.entry(1), 64.4);
  EXPECT_EQ(t.entry(2), 125);
  EXPECT_EQ(t.entry(14), 0.00002);
  EXPECT_EQ(t.entry(15), 3.15);
  EXPECT_EQ(t.entry(16), -0.04);
}

TEST(ParameterFile, AFileThatFailsAnywhereChangesNoEntryAtAll) {
  struct Case {
    const char* what;
    std::string contents;
    const char* shown;
  } cases[] = {
      {"69 numbers", fileOf(69, {{1, " 99 "}, {20, " 2 "}}), " ОШИБКА  62 "},
      {"an empty file", "", " ОШИБКА  62 "},
      {"kasin-98's file", readBytes(fixtures / "KASIN.DAT"), " ОШИБКА  62 "},
      {"a line that is no number", fileOf(70, {{1, " 99 "}, {35, " abc "}}), " ОШИБКА  13 "},
      // A decimal comma would shift every later entry by one.
      {"a decimal comma", fileOf(70, {{1, " 99 "}, {6, " 0,92 "}}), " ОШИБКА  13 "},
      // The file layer's number for it is its own affair; the load changes nothing.
      {"a number too large", fileOf(70, {{1, " 99 "}, {40, " 1D+400 "}}), " ОШИБКА "},
      {"a switching control too large", fileOf(70, {{1, " 99 "}, {70, " 1D+10 "}}), " ОШИБКА  6 "},
  };
  for (const Case& c : cases) {
    TempDir dir("load-bad");
    writeBytes(dir.path / "TULEM.DAT", c.contents);
    ProgramRig t(seriesProfile(), "F4 Shift F3", settingsFor(dir.path));
    t.program.core.inputs.stage = 5;
    t.runMenu();
    EXPECT_EQ(t.at(10, 20, cp866::utf8Length(c.shown)), c.shown) << c.what;
    EXPECT_EQ(t.entry(1), 64.4) << c.what;
    EXPECT_EQ(t.entry(20), 1) << c.what;
    EXPECT_EQ(t.entry(40), 0) << c.what;
    EXPECT_EQ(t.entry(70), 1) << c.what;
    EXPECT_EQ(t.program.core.parameters.stateScale[2], 64.4) << c.what;
    EXPECT_TRUE(t.program.core.staticTorqueLine == seriesProfile().drive.activeTorqueLine) << c.what;
    EXPECT_FALSE(t.rig.platform.file.isOpen()) << c.what;
    EXPECT_EQ(readBytes(dir.path / "TULEM.DAT"), c.contents) << c.what;
  }
}

// The switching-control window opens on the loaded whole number itself, whatever
// the program makes of it in a run: a number past the two items marks the second,
// one below 1 the first.
TEST(ParameterFile, TheSwitchingWindowOpensOnTheLoadedNumber) {
  struct Program {
    const ProgramProfile& profile;
    const char* file;
    int count;
    const char* openWindow;  // from the menu's first item after the load
    int listRow;             // the first item's row, column 31
  };
  const Program programs[] = {{seriesProfile(), "TULEM.DAT", 70, "Up Up Enter Shift Enter", 13},
                              {separateProfile(), "KASIN.DAT", 32, "Up Enter", 9}};
  const struct {
    const char* line;
    int marked;
  } cases[] = {{" 1 ", 1}, {" 2.75 ", 2}, {" 3 ", 2}, {" 7 ", 2}, {" 0 ", 1}, {"-3 ", 1}};
  for (const Program& p : programs) {
    for (const auto& c : cases) {
      TempDir dir("switching-number");
      writeBytes(dir.path / p.file, fileOf(p.count, {{p.count, c.line}}));
      ProgramRig t(p.profile, std::string("F3 Shift ") + p.openWindow, settingsFor(dir.path));
      t.runMenu();
      const std::string context = std::string(p.file) + " holding" + c.line;
      for (int item = 1; item <= 2; ++item) {
        const int row = p.listRow + item - 1;
        const MarkRectangle box = markRectangle(row, 31, 20);
        const bool marked = t.colourAt(row, 31) == 2 && t.rig.screen.pixel(box.left, box.top) == 14;
        EXPECT_EQ(marked, item == c.marked) << context << ": item " << item;
      }
    }
    // Enter on the mark a 3 left there chooses switching by time for good.
    TempDir dir("switching-three");
    writeBytes(dir.path / p.file, fileOf(p.count, {{p.count, " 3 "}}));
    ProgramRig t(p.profile, std::string("F3 Shift ") + p.openWindow + " Shift Enter", settingsFor(dir.path));
    t.runMenu();
    EXPECT_EQ(t.program.core.parameters.switchingControl, SwitchingControl::ByTime) << p.file;
    EXPECT_EQ(t.entry(p.count), 2) << p.file;
    EXPECT_NE(t.rig.screen.textDump().find("Введите время работы на ступенях"), std::string::npos) << p.file;
  }
}

TEST(ParameterFile, AfterAFailedLoadSaveAndLoadWorkAgain) {
  TempDir dir("load-again");
  writeBytes(dir.path / "TULEM.DAT", fileOf(69));
  // F3 fails on the 69 numbers and Space dismisses the message. F2 then saves the example set over
  // the bad file, 7 is typed into entry 2, and the second F3 reads the saved set back.
  ProgramRig t(seriesProfile(), "F4 Shift F3 Space F2 Down Enter 7 Enter Shift F3 Shift", settingsFor(dir.path));
  t.runMenu();
  // The save came before the 7 was typed, so the file holds the plain example set.
  EXPECT_EQ(readBytes(dir.path / "TULEM.DAT"), readBytes(fixtures / "TULEM.DAT"));
  // The file's 125 replaced the 7 just typed.
  EXPECT_EQ(t.entry(2), 125);
  EXPECT_EQ(t.at(3, 63, 11), "  125.00000");
}

TEST(ParameterFile, AFailedSaveLeavesThePreviousFileAsItWas) {
  TempDir dir("save-fails");
  const std::string previous = readBytes(fixtures / "TULEM.DAT");
  writeBytes(dir.path / "TULEM.DAT", previous);
  ProgramRig t(seriesProfile(), "F2", settingsFor(dir.path));
  t.program.core.parameters.entry[30] = std::numeric_limits<double>::infinity();
  t.runMenu();
  EXPECT_EQ(t.at(10, 20, 11), " ОШИБКА  6 ");
  EXPECT_EQ(readBytes(dir.path / "TULEM.DAT"), previous);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);
  EXPECT_FALSE(t.rig.platform.file.isOpen());
}

TEST(ParameterFile, PathsFollowTheDataDirectoryLiterally) {
  TempDir dir("paths");
  fs::create_directories(dir.path / "Work");
  struct Case {
    const char* tail;
    fs::path written;  // empty: nothing written, error 76
  } cases[] = {
      {"", dir.path / "TULEM.DAT"},
      {"e:\\work\\", dir.path / "Work" / "TULEM.DAT"},
      {"e:\\data", dir.path / "DATATULEM.DAT"},   // no final backslash
      {"e:\\nodir\\", {}},
      {"e:\\..\\", {}},
  };
  for (const Case& c : cases) {
    TempDir fresh("paths-case");
    // The directory is emptied for each case, since a file from an earlier one could pass for the
    // one expected now.
    fs::remove_all(dir.path);
    fs::create_directories(dir.path / "Work");
    ProgramRig t(seriesProfile(), "F2", settingsFor(dir.path, c.tail));
    t.runMenu();
    // Error 76 covers both a folder that does not exist and a path that would climb above the
    // drive's root.
    if (c.written.empty()) {
      EXPECT_EQ(t.at(10, 20, 12), " ОШИБКА  76 ") << c.tail;
    } else {
      EXPECT_TRUE(fs::exists(c.written)) << c.tail;
    }
  }
  // The name is built by joining text alone. The profile's file name is in lower case here, while
  // a newly created host file gets upper case, as the cases above show.
  EXPECT_EQ(parameterFilePath("C:\\DATA"_cp, seriesProfile()), "C:\\DATAtulem.dat");
  EXPECT_EQ(parameterFilePath("e:\\"_cp, separateProfile()), "e:\\kasin.dat");
}

}  // namespace
}  // namespace edrive
