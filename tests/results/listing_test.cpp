// F8 in the result view: the listing of the stored samples on the screen and on
// the printer, the step prompt and the paging.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_rig.h"
#include "results/listing.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"
#include "support/headless_rig.h"
#include "text/number_format.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

using testing::TempDir;

// A series program with n stored samples of a run with Tпп = 20 s (25 samples a
// second) on the example's bases; sample j holds (j/100, -j/50, j/10).
struct ListingRig {
  ListingRig(const std::string& keys, int n, std::string printerFile = "")
      : rig(keys, settingsWith(printerFile)), program(rig.platform, seriesProfile()) {
    // The tests call showListing alone, so the state that a finished run would leave is put in by
    // hand: the screen mode, the bases, the samples and their count N.
    rig.platform.text.setMode(ScreenMode::Graphics);
    auto& s = program.core.simulation;
    s.bases.speedBase = 64.4;
    s.bases.ratedTorque = 375;
    s.bases.ratedCurrent = 125;
    s.bases.Tpp = 20;
    s.bases.Kt = 25;
    // Samples are numbered from 1 and hold relative values. No time is stored with them; the
    // listing derives it from the number, so sample 25 stands at 25 / 25 = 1 s.
    for (int j = 1; j <= n; ++j) s.samples.write(j, {j / 100.0, -j / 50.0, j / 10.0});
    s.N = n;
  }
  // It is static because the constructor's initializer list calls it before any member exists. An
  // empty name leaves the default printer target in place.
  static PlatformSettings settingsWith(const std::string& printerFile) {
    PlatformSettings settings;
    if (!printerFile.empty()) settings.printerTarget = printerFile;
    return settings;
  }
  // True means that showListing came back. False means that it was still waiting when the scripted
  // keys ran out, which leaves the screen of that moment to be examined.
  bool run() {
    return rig.run([&] { showListing(program); });
  }
  // Here n counts screen cells, not bytes: a Cyrillic letter is one cell but two bytes in the
  // returned UTF-8 text.
  std::string at(int r, int c, int n) const {
    std::string s;
    for (int k = 0; k < n; ++k) s += cellToUtf8(rig.screen.cell(r, c + k).character);
    return s;
  }
  std::string trimmed(int r) const {
    std::string s = rig.row(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // The rig must stay declared before the program: members are built in this order, and the
  // program's constructor takes rig.platform.
  HeadlessRig rig;
  DriveProgram program;
};

const std::string rule(56, '-');
const std::string footer = "---------------------конец таблицы----------------------";

// A line end at the very end of the text adds no empty line, so the tests can count the lines of a
// job exactly.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The row the listing shows for sample j of ListingRig, as the masks make it.
std::string expectedScreenRow(int j) {
  // For j = 3 the fields are 3 / 25 = 0.120, 0.03 * 64.4 = 1.9320, -0.06 * 375 = -22.5000 and 0.3
  // * 125 = 37.5000.
  return formatNumber("##.###", j / 25.0) + " " + formatNumber("########.####", j / 100.0 * 64.4) + " " +
         formatNumber("########.####", -j / 50.0 * 375) + " " +
         formatNumber("########.####", j / 10.0 * 125);
}
// The printer gets the same fields without blanks between them: 6 + 3 * 13 = 45 characters,
// against 48 on the screen.
std::string expectedPrinterRow(int j) {
  return formatNumber("##.###", j / 25.0) + formatNumber("########.####", j / 100.0 * 64.4) +
         formatNumber("########.####", -j / 50.0 * 375) + formatNumber("########.####", j / 10.0 * 125);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. So 32767.5 becomes 32768 and is
// refused, while -32768.5 becomes -32768 and still fits. A result of 0, also from -0.4, counts as
// step 1, and an empty optional marks a value that cannot be used.
TEST(Listing, StepTypedIsRoundedAndMustFitSixteenBits) {
  struct Case {
    double typed;
    std::optional<int> step;
  } cases[] = {
      {0, 1},          {1, 1},           {25, 25},         {2.5, 2},      {3.5, 4},
      {0.4, 1},        {-0.4, 1},        {-1, -1},         {32767, 32767}, {32767.4, 32767},
      {32767.5, std::nullopt},           {-32768, -32768}, {-32768.5, -32768},
      {-32769, std::nullopt},            {40000, std::nullopt},            {1e300, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(listingStepFrom(c.typed), c.step) << "typed " << c.typed;
}

// Listing starts at sample 1. A negative step moves away from n, so it lists sample 1 when n is 1
// and nothing when n is larger; with n = 0 nothing is listed for either sign. For 526 samples and
// step 25 there are 525 / 25 + 1 = 22 entries.
TEST(Listing, SamplesListedForEachStep) {
  struct Case {
    int n, step;
    std::vector<int> samples;
  } cases[] = {
      {5, 1, {1, 2, 3, 4, 5}}, {5, 2, {1, 3, 5}}, {5, 0, {1, 2, 3, 4, 5}}, {5, 5, {1}},
      {5, 10, {1}},            {5, -1, {}},       {1, -3, {1}},            {0, 1, {}},
      {0, -1, {}},             {526, 25, {1, 26, 51, 76, 101, 126, 151, 176, 201, 226, 251, 276, 301,
                                          326, 351, 376, 401, 426, 451, 476, 501, 526}},
      {3, 32767, {1}},         {3, -32768, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(listedSamples(c.n, c.step), c.samples) << "n " << c.n << ", step " << c.step;
}

// Without any key the window is read as first drawn. Since the screen line is marked, Enter alone
// chooses the screen in the tests below, and Up Enter chooses the printer.
TEST(Listing, DeviceWindowOffersPrinterAndScreenWithTheScreenMarked) {
  ListingRig t("", 5);
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.at(11, 31, 1), "╔");
  EXPECT_EQ(t.rig.screen.cell(11, 31).colour, 2);
  EXPECT_EQ(t.at(14, 34, 13), "[ Esc-выход ]");
  EXPECT_EQ(t.rig.screen.cell(14, 34).colour, 2);
  EXPECT_EQ(t.at(12, 33, 16), "Вывод на принтер");
  EXPECT_EQ(t.at(13, 33, 16), " Вывод на экран ");
  EXPECT_EQ(t.rig.screen.cell(13, 33).colour, 2);
}

TEST(Listing, EscInTheDeviceWindowReturnsAtOnceForARedraw) {
  TempDir dir("listing-esc");
  const auto file = dir.path / "out.prn";
  // Up marks the printer before Esc, so the absent file shows that marking it creates nothing.
  ListingRig t("Up Esc", 5, file.string());
  EXPECT_TRUE(t.run());
  EXPECT_TRUE(t.program.ui.redrawPending);
  EXPECT_FALSE(std::filesystem::exists(file));
  for (int key : {7, 8, 9, 10}) EXPECT_EQ(t.rig.platform.keys.state(key), KeyEvents::State::On) << key;
}

TEST(Listing, StepPromptWaitsRightAfterItsText) {
  ListingRig t("Enter", 5);
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.trimmed(16), std::string(27, ' ') + "Введите шаг вывода <1> ?");
  EXPECT_EQ(t.rig.platform.text.row(), 16);
  // The prompt starts at column 28, "Введите шаг вывода " takes 19 cells and "<1> ? " takes 6, so
  // typing begins at column 53.
  EXPECT_EQ(t.rig.platform.text.column(), 28 + 19 + 6);
  EXPECT_EQ(t.program.core.run.listingDevice, 2);
}

// The first Enter chooses the screen; each later one ends a typed step. After a refusal the
// question comes back in its short form at column 1, without the words before "<1>".
TEST(Listing, StepThatIsNoNumberOrTooLargeIsAskedForAgain) {
  ListingRig t("Enter abc Enter 40000 Enter -32769 Enter", 5);
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.trimmed(16), std::string(27, ' ') + "Введите шаг вывода <1> ? abc");
  EXPECT_EQ(t.trimmed(17), "?Redo from start");
  EXPECT_EQ(t.trimmed(18), "<1> ? 40000");
  EXPECT_EQ(t.trimmed(19), "?Redo from start");
  EXPECT_EQ(t.trimmed(20), "<1> ? -32769");
  EXPECT_EQ(t.trimmed(21), "?Redo from start");
  EXPECT_EQ(t.trimmed(22), "<1> ?");
}

TEST(Listing, ScreenPageShowsHeaderAndSamplesTimesTheRunsBases) {
  ListingRig t("Enter 2 Enter", 7);
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.trimmed(1), rule);
  EXPECT_EQ(t.trimmed(2), " время       скорость        момент        ток");
  EXPECT_EQ(t.trimmed(3), rule);
  EXPECT_EQ(t.trimmed(4), "   с          рад/с           Н*м           А");
  EXPECT_EQ(t.trimmed(5), rule);
  EXPECT_EQ(t.trimmed(6), expectedScreenRow(1));
  // The literal text guards expectedScreenRow itself: if helper and listing shared a wrong
  // formula, the comparison above would still pass.
  EXPECT_EQ(t.trimmed(6), " 0.040        0.6440       -7.5000       12.5000");
  EXPECT_EQ(t.trimmed(7), expectedScreenRow(3));
  EXPECT_EQ(t.trimmed(9), expectedScreenRow(7));
  // Step 2 lists samples 1, 3, 5 and 7 in rows 6 to 9 under the five header rows, so the footer
  // stands in row 10.
  EXPECT_EQ(t.trimmed(10), footer);
  EXPECT_EQ(t.program.core.run.listingStep, 2);
  // Nothing of the run changed.
  EXPECT_EQ(t.program.core.simulation.N, 7);
  EXPECT_EQ(t.program.core.simulation.samples.column(3).I, 0.3);
}

TEST(Listing, TheBasesOfTheRunNotThePresentEntriesAreUsed) {
  ListingRig t("Enter 1 Enter", 1);
  // Entries 1 and 2 are changed after the bases were set. Had the listing used them, speed and
  // current would be scaled by 1000 instead of 64.4 and 125.
  t.program.core.parameters.entry[1] = 1000;
  t.program.core.parameters.entry[2] = 1000;
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.trimmed(6), expectedScreenRow(1));
}

TEST(Listing, ZeroStepListsEverySampleAndNoSamplesGiveTheFooterOnRow6) {
  ListingRig every("Enter 0 Enter", 3);
  EXPECT_FALSE(every.run());
  // The typed 0 is stored as the step really used, 1.
  EXPECT_EQ(every.program.core.run.listingStep, 1);
  EXPECT_EQ(every.trimmed(8), expectedScreenRow(3));
  EXPECT_EQ(every.trimmed(9), footer);

  for (const char* keys : {"Enter 1 Enter", "Enter -1 Enter"}) {
    ListingRig none(keys, 0);
    EXPECT_FALSE(none.run()) << keys;
    EXPECT_EQ(none.trimmed(5), rule) << keys;
    EXPECT_EQ(none.trimmed(6), footer) << keys;
  }
}

// With five samples, step -1 never reaches one, so the footer follows the header directly. Step
// 600 lists sample 1, and the next, 601, is past the end.
TEST(Listing, NegativeOrLargeStepListsOnlyWhatItReaches) {
  struct Case {
    const char* keys;
    int n;
    bool sampleOne;
  } cases[] = {{"Enter -1 Enter", 5, false}, {"Enter -3 Enter", 1, true}, {"Enter 600 Enter", 5, true},
               {"Enter 32767 Enter", 526, true}};
  for (const Case& c : cases) {
    ListingRig t(c.keys, c.n);
    EXPECT_FALSE(t.run()) << c.keys;
    if (c.sampleOne) {
      EXPECT_EQ(t.trimmed(6), expectedScreenRow(1)) << c.keys;
      EXPECT_EQ(t.trimmed(7), footer) << c.keys;
    } else {
      EXPECT_EQ(t.trimmed(6), footer) << c.keys;
    }
  }
}

TEST(Listing, TwentyOneSamplesFillAPageThenTheFooterStandsAlone) {
  // Five header rows and 21 samples end at row 26. The page prompt comes although no sample is
  // left, so the following page holds only the header and the footer.
  ListingRig prompt("Enter 1 Enter", 21);
  EXPECT_FALSE(prompt.run());
  EXPECT_EQ(prompt.trimmed(26), expectedScreenRow(21));
  EXPECT_EQ(prompt.trimmed(27), "");
  EXPECT_EQ(prompt.trimmed(28), "Для продолжения нажмите любую клавишу ([Esc] - выход).");
  EXPECT_EQ(prompt.rig.screen.cell(28, 1).colour, 14);

  ListingRig next("Enter 1 Enter Space", 21);
  EXPECT_FALSE(next.run());
  EXPECT_EQ(next.trimmed(2), " время       скорость        момент        ток");
  EXPECT_EQ(next.trimmed(6), footer);
  EXPECT_EQ(next.trimmed(7), "");
  EXPECT_EQ(next.trimmed(28), "");
}

TEST(Listing, TimesOfAHundredSecondsOrMoreShowTheOverflowForm) {
  TempDir dir("listing-overflow");
  const auto file = dir.path / "out.prn";
  ListingRig t("Up Enter 125 Enter", 130, file.string());
  // At 1.25 samples a second, sample 1 stands at 0.8 s and sample 126, the next with step 125, at
  // 126 / 1.25 = 100.8 s, which "##.###" cannot hold.
  t.program.core.simulation.bases.Kt = 1.25;  // Tпп = 400 s
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.at(6, 1, 6), " 0.800");
  // On the screen the speed column starts on its last cell; the printer has it whole.
  EXPECT_EQ(t.at(7, 1, 7), "%100.80");
  const auto lines = linesOf(testing::readBytes(file));
  ASSERT_EQ(lines.size(), 5u + 2u + 1u);
  EXPECT_EQ(lines[6].substr(0, 8), "%100.800");
}

TEST(Listing, ExampleRunWithStep25PagesOnTheScreenAndReachesThePrinterWhole) {
  TempDir dir("listing-printer");
  const auto file = dir.path / "TULEM-98.PRN";
  // 526 samples, as a whole example run stores: 22 listed, 21 on the first page.
  ListingRig t("Up Enter 25 Enter Space Space", 526, file.string());
  // The first Space turns the page and the second leaves the listing after the footer. The rig
  // further down gets one Space and therefore stops on the second page.
  EXPECT_TRUE(t.run());
  EXPECT_TRUE(t.program.ui.redrawPending);
  EXPECT_EQ(t.program.core.run.listingDevice, 1);

  const auto lines = linesOf(testing::readBytes(file));
  // The printer gets the header once, although the screen repeats it on each page.
  ASSERT_EQ(lines.size(), 5u + 22u + 1u);
  EXPECT_EQ(lines[0], rule);
  EXPECT_EQ(lines[1], " время       скорость        момент        ток   ");
  EXPECT_EQ(lines[3], "   с          рад/с           Н*м           А    ");
  const std::vector<int> samples = listedSamples(526, 25);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(lines[5 + i], expectedPrinterRow(samples[i])) << "sample " << samples[i];
    EXPECT_EQ(lines[5 + i].size(), 45u) << "sample " << samples[i];
  }
  EXPECT_EQ(lines.back(), footer);
  for (int key : {7, 8, 9, 10}) EXPECT_EQ(t.rig.platform.keys.state(key), KeyEvents::State::On) << key;

  // The second screen page: the header, sample 526 and the footer.
  ListingRig page("Up Enter 25 Enter Space", 526, (dir.path / "second.prn").string());
  EXPECT_FALSE(page.run());
  EXPECT_EQ(page.trimmed(6), expectedScreenRow(526));
  EXPECT_EQ(page.trimmed(7), footer);
  EXPECT_EQ(page.trimmed(26), "");
}

TEST(Listing, EscAtAPagePromptEndsTheListingWithoutAFooterAnywhere) {
  TempDir dir("listing-page-esc");
  const auto file = dir.path / "out.prn";
  ListingRig t("Up Enter 1 Enter Esc", 30, file.string());
  EXPECT_TRUE(t.run());
  EXPECT_TRUE(t.program.ui.redrawPending);
  const auto lines = linesOf(testing::readBytes(file));
  // The first page's 21 rows still reach the printer after Esc; the remaining nine samples and the
  // footer do not.
  ASSERT_EQ(lines.size(), 5u + 21u);
  EXPECT_EQ(lines.back(), expectedPrinterRow(21));
  EXPECT_EQ(t.trimmed(26), expectedScreenRow(21));
}

TEST(Listing, PrinterFileIsAppendedToAcrossListings) {
  TempDir dir("listing-append");
  const auto file = dir.path / "out.prn";
  testing::writeBytes(file, "before\n");
  {
    ListingRig t("Up Enter 1 Enter Space", 2, file.string());
    EXPECT_TRUE(t.run());
  }
  {
    ListingRig t("Up Enter 2 Enter Space", 2, file.string());
    EXPECT_TRUE(t.run());
  }
  const auto lines = linesOf(testing::readBytes(file));
  ASSERT_EQ(lines.size(), 1u + 8u + 7u);
  EXPECT_EQ(lines[0], "before");
  EXPECT_EQ(lines[8], footer);
  EXPECT_EQ(lines[14], expectedPrinterRow(1));
  EXPECT_EQ(lines[15], footer);
}

TEST(Listing, FunctionKeysF7ToF10DoNothingWhileItRuns) {
  // F10 at the step prompt brings no exit question; the step is still read.
  ListingRig t("Enter F10 F8 3 Enter", 7);
  EXPECT_FALSE(t.run());
  EXPECT_EQ(t.program.core.run.listingStep, 3);
  // Step 3 lists samples 1, 4 and 7, so sample 4 in row 7 shows that the 3 was read despite the
  // function keys before it.
  EXPECT_EQ(t.trimmed(7), expectedScreenRow(4));
}

TEST(Listing, PrinterThatCannotBeWrittenRaisesItsErrorAndKeepsTheRun) {
  TempDir dir("listing-fault");
  struct Case {
    std::string target;
    int number;
  } cases[] = {
      {(dir.path / "missing" / "out.prn").string(), errnum::deviceFault},  // cannot be opened
      {"/dev/full", errnum::diskFull},  // fails when the job is handed over at its end
  };
  for (const Case& c : cases) {
    ListingRig t("Up Enter 1 Enter", 5, c.target);
    // It stays 0 if nothing is thrown, so a printer failure that passes silently fails the check
    // below.
    int number = 0;
    try {
      t.run();
    } catch (const RuntimeError& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.number) << c.target;
    EXPECT_EQ(t.program.core.simulation.N, 5) << c.target;
    // The samples must survive the error, so that the run can still be viewed or listed again.
    EXPECT_EQ(t.program.core.simulation.samples.column(5).W2, 0.05) << c.target;
    // No key is left switched off by the abandoned listing.
    for (int key : {7, 8, 9, 10})
      EXPECT_EQ(t.rig.platform.keys.state(key), KeyEvents::State::On) << c.target << ", F" << key;
  }
}

TEST(Listing, PrinterPipeReceivesTheJobWhenTheListingEnds) {
  TempDir dir("listing-pipe");
  const auto file = dir.path / "piped.txt";
  // The leading "|" makes the target a command that reads the job; here cat copies it into the
  // file. The file is read while the rig still exists, so the job must be handed over when the
  // listing ends, not when the program is destroyed.
  ListingRig t("Up Enter 3 Enter Space", 7, "|cat > '" + file.string() + "'");
  EXPECT_TRUE(t.run());
  const auto lines = linesOf(testing::readBytes(file));
  ASSERT_EQ(lines.size(), 5u + 3u + 1u);
  EXPECT_EQ(lines[7], expectedPrinterRow(7));
  EXPECT_EQ(lines[8], footer);
}

}  // namespace
}  // namespace edrive
