// The shapes of the two programs' tables, as the screens and the file rely on them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "program/drive_parameters.h"
#include "separate/screens/separate_profile.h"
#include "series/screens/series_profile.h"

namespace edrive {
namespace {

// Compares the tables of both program profiles with expected numbers and with each other, so that
// an edit which breaks the screen layout or the parameter file shows up here. One Shape holds the
// expectations for one program, and shapes() supplies both to the tests that loop over them, with
// the program's name added to any failure. The message test needs no Shape and reads the profiles
// directly.
struct Shape {
  // A reference, so the profile must outlive the Shape that names it.
  const ProgramProfile& profile;
  std::string name;
  // These depend on each other: 19 lines, one empty item and three commands give 23 items, with
  // the first command at 19 + 2 = 21.
  int entryCount, menuLines, menuItems, firstCommand, frameBottom;
  std::size_t captionWidth;
  int staticTorqueEntry, loadKindEntry, switchingEntry;
  long delays[3];
  int stateSize, sampleColumns;
  std::set<int> keptByExampleSet;  // entries F4 must leave as they are
};

// Both ends are included; a `from` above `to` gives an empty set.
std::set<int> range(int from, int to) {
  std::set<int> s;
  for (int n = from; n <= to; ++n) s.insert(n);
  return s;
}

// Ten, eleven and two entries make 23 kept, so the example set has to write the other 47 of 70.
std::set<int> seriesKept() {
  std::set<int> s = range(40, 49);
  s.merge(range(60, 70));
  s.insert(27);
  s.insert(28);
  return s;
}

// The values are matched to the fields by position. Many neighbours are plain ints, so two swapped
// numbers would still compile.
std::vector<Shape> shapes() {
  return {
      {seriesProfile(), "TULEM-98", 70, 19, 23, 21, 25, 51, 10, 20, 70, {0, 300, 30000}, 5, 535, seriesKept()},
      {separateProfile(), "KASIN-98", 32, 17, 20, 19, 23, 52, 11, 31, 32, {0, 500, 30000}, 6, 550, {31, 32}},
  };
}

TEST(ProgramProfiles, CountsAndPlacesTheScreensRelyOn) {
  for (const Shape& s : shapes()) {
    const ProgramProfile& p = s.profile;
    SCOPED_TRACE(s.name);
    EXPECT_EQ(p.drive.name, s.name);
    EXPECT_EQ(p.drive.entryCount, s.entryCount);
    EXPECT_LE(p.drive.entryCount, maxEntryCount);
    EXPECT_EQ(p.menuLines, s.menuLines);
    EXPECT_EQ(static_cast<int>(p.menuItems.size()), s.menuItems);
    EXPECT_EQ(p.firstCommandItem, s.firstCommand);
    EXPECT_EQ(p.firstCommandItem, p.menuLines + 2);  // one empty item between
    EXPECT_LE(p.commandCount(), 3);
    EXPECT_EQ(p.menuFrameBottom, s.frameBottom);
    // The menu list starts on row 2: its last item lies inside the frame.
    EXPECT_LT(1 + static_cast<int>(p.menuItems.size()), p.menuFrameBottom);
    EXPECT_EQ(p.drive.staticTorqueEntry, s.staticTorqueEntry);
    EXPECT_EQ(p.drive.loadKindEntry, s.loadKindEntry);
    EXPECT_EQ(p.drive.switchingControlEntry, s.switchingEntry);
    EXPECT_EQ(p.drive.switchingControlEntry, p.drive.entryCount);  // the last line of the file
    for (int level = 0; level < 3; ++level) EXPECT_EQ(p.drive.stepDelays[level], s.delays[level]);
    // The model the profile makes steps as many state variables as it names.
    DriveParameters parameters;
    // Declared before the model, these are destroyed after it, so references the model may hold
    // stay valid for its whole life.
    ModelInputs inputs;
    SimulationState simulation(p.drive.sampleColumns);
    const auto model = p.drive.makeModel(parameters, inputs, simulation);
    EXPECT_EQ(static_cast<int>(model->state().size()), s.stateSize);
    EXPECT_EQ(model->stateSymbols().size(), model->state().size());
    EXPECT_EQ(p.drive.sampleColumns, s.sampleColumns);
  }
}

TEST(ProgramProfiles, MenuCaptionsHaveTheirWidthsAndNumbers) {
  for (const Shape& s : shapes()) {
    const ProgramProfile& p = s.profile;
    SCOPED_TRACE(s.name);
    for (int i = 1; i <= p.menuLines; ++i) {
      TextView caption = p.menuItems[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(caption.size(), s.captionWidth) << "line " << i;
      // Written from column 10, a caption ends before the value at column 63.
      EXPECT_LT(10 + static_cast<int>(caption.size()), 63) << "line " << i;
      char number[16];
      // The width of 2 pads single digits, so the prefix is three characters for every line: " 2."
      // as well as "10.".
      std::snprintf(number, sizeof number, "%2d.", i);
      EXPECT_EQ(std::string(caption.bytes().substr(0, 3)), number) << "line " << i;
    }
    // Items count from 1 but the table from 0, so index menuLines is the item just after the last
    // line.
    EXPECT_TRUE(p.menuItems[static_cast<std::size_t>(p.menuLines)].empty());
    for (std::size_t k = static_cast<std::size_t>(p.firstCommandItem - 1); k < p.menuItems.size(); ++k) {
      // From column 10, 64 characters end in column 73.
      EXPECT_EQ(p.menuItems[k].size(), 64u) << "item " << k + 1;
      EXPECT_LE(10 + 64 - 1, 79);
    }
    EXPECT_EQ(p.drive.activeTorqueLine.size(), s.captionWidth);
    EXPECT_EQ(p.drive.reactiveTorqueLine.size(), s.captionWidth);
    // The text of this line changes with the load kind. A fresh program starts with the active
    // kind, so the table must hold exactly that text.
    EXPECT_TRUE(p.menuItems[static_cast<std::size_t>(p.drive.staticTorqueEntry - 1)] == p.drive.activeTorqueLine);
    EXPECT_EQ(p.menuTitle.size(), 12u);
  }
}

// Written and kept entries must split 1 to entryCount without overlap or gap. A new entry
// therefore has to go either into the example set or into the kept set above.
TEST(ProgramProfiles, ExampleSetsTouchOnlyTheirOwnEntries) {
  for (const Shape& s : shapes()) {
    const ProgramProfile& p = s.profile;
    SCOPED_TRACE(s.name);
    std::set<int> written;
    for (const ExampleValue& v : p.drive.exampleSet) {
      EXPECT_GE(v.entry, 1);
      EXPECT_LE(v.entry, p.drive.entryCount);
      // insert reports false for a number already present, which catches an entry listed twice.
      EXPECT_TRUE(written.insert(v.entry).second) << "entry " << v.entry << " twice";
      EXPECT_FALSE(s.keptByExampleSet.contains(v.entry)) << "entry " << v.entry;
    }
    // Everything else is written: the menu lines and the stage and knee values.
    for (int n = 1; n <= p.drive.entryCount; ++n)
      EXPECT_TRUE(written.contains(n) || s.keptByExampleSet.contains(n)) << "entry " << n;
  }
}

TEST(ProgramProfiles, MessagesNameTheProgramsFile) {
  EXPECT_EQ(seriesProfile().fileName, "tulem.dat"_cp);
  EXPECT_EQ(separateProfile().fileName, "kasin.dat"_cp);
  for (const ProgramProfile* p : {&seriesProfile(), &separateProfile()}) {
    EXPECT_EQ(p->fileNotFound.size(), 73u);
    // The position counts from 0: 25 blanks, then text from the 26th character on.
    EXPECT_EQ(p->fileNotFound.bytes().find_first_not_of(' '), 25u);
  }
  EXPECT_EQ(toUtf8(seriesProfile().usageExample), "Пример: TULEM-98 c:\\");
  EXPECT_EQ(toUtf8(separateProfile().usagePath), "'c:\\' - путь к файлу KASIN.DAT ('e:\\' по умолчанию).");
}

}  // namespace
}  // namespace edrive
