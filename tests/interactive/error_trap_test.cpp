// The error trap and the two refusal windows of the run preparation, as the user sees them, and the
// main loop going on with every value kept.

#include "interactive/error_trap.h"

#include <gtest/gtest.h>

#include "support/program_rig.h"
#include "separate/screens/separate_profile.h"
#include "series/model/series_entries.h"
#include "series/screens/series_profile.h"
#include "text/runtime_error.h"

namespace edrive {
namespace {

using testing::ProgramRig;
using testing::TempDir;
using testing::settingsFor;

// After a handler that asks for a redraw, the menu list takes one more pass
// (Shift puts nothing in the buffer) before the next press counts.

// A program whose run preparation fails with run-time error `number`.
struct FailingPreparation : ProgramRig {
  FailingPreparation(const ProgramProfile& profile, std::string_view keys, int number) : ProgramRig(profile, keys) {
    useFakeModel().preparationFault = number;
  }
};

// A program whose model's checks answer `refusal`.
struct RefusingPreparation : ProgramRig {
  RefusingPreparation(std::string_view keys, Preparation refusal)
      : ProgramRig(seriesProfile(), keys), model(useFakeModel()) {
    model.refusal = refusal;
  }
  testing::FakeDriveModel& model;
};

TEST(ErrorTrap, MissingParameterFileIsReportedOnRow27AndNothingLoaded) {
  TempDir dir("trap53");
  for (const ProgramProfile* profile : {&seriesProfile(), &separateProfile()}) {
    ProgramRig t(*profile, "F4 Shift F3", settingsFor(dir.path));
    t.runMenu();
    const std::string file = profile == &seriesProfile() ? "TULEM" : "KASIN";
    EXPECT_EQ(t.at(27, 4, 73),
              std::string(25, ' ') + "Файл " + file + ".DAT не обнаружен" + std::string(21, ' '));
    EXPECT_NE(t.at(10, 20, 8), " ОШИБКА ");
    // The example values are still there, and the trap holds the file keys off.
    EXPECT_EQ(t.entry(profile->menuLines), profile == &seriesProfile() ? 20 : 10);
    for (int key : {2, 3, 4, 8}) EXPECT_EQ(t.rig.platform.keys.state(key), KeyEvents::State::Off);
  }
  // A key: the menu is drawn afresh, the message gone, the keys on again.
  ProgramRig t(seriesProfile(), "F4 Shift F3 Space", settingsFor(dir.path));
  t.runMenu();
  EXPECT_EQ(t.at(27, 4, 73), std::string(73, ' '));
  EXPECT_EQ(t.at(2, 63, 11), "   64.40000");
  for (int key : {2, 3, 4}) EXPECT_EQ(t.rig.platform.keys.state(key), KeyEvents::State::On);
}

TEST(ErrorTrap, OverflowShowsTheNumberAndFourLinesInLightRed) {
  FailingPreparation t(seriesProfile(), "Esc", errnum::overflow);
  t.runMenu();
  EXPECT_EQ(t.at(10, 20, 11), " ОШИБКА  6 ");
  EXPECT_EQ(t.colourAt(10, 21), 12);
  EXPECT_EQ(t.colourAt(10, 30), 12);
  EXPECT_EQ(t.at(11, 1, 51), "Переполнение. Проверьте правильность параметров ЭП.");
  EXPECT_EQ(t.at(12, 1, 51), "После исправлений необходимо начать расчет сначала.");
  EXPECT_EQ(t.at(13, 1, 43), "    Для возврата в меню ввода параметров ЭП");
  EXPECT_EQ(t.at(14, 1, 34), "            нажмите любую клавишу.");
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(t.colourAt(row, 13), 12) << "row " << row;
  EXPECT_EQ(t.rig.platform.text.colour(), 15);
}

TEST(ErrorTrap, OtherNumbersShowOnlyTheNumber) {
  struct Case {
    int number;
    const char* shown;
  } cases[] = {{errnum::divisionByZero, " ОШИБКА  11 "}, {errnum::pathNotFound, " ОШИБКА  76 "},
               {errnum::inputPastEnd, " ОШИБКА  62 "}};
  for (const Case& c : cases) {
    FailingPreparation t(separateProfile(), "Esc", c.number);
    t.runMenu();
    EXPECT_EQ(t.at(10, 20, 12), c.shown) << c.number;
    EXPECT_NE(t.at(11, 1, 12), "Переполнение") << c.number;
    EXPECT_EQ(t.at(27, 4, 30), std::string(30, ' ')) << c.number;
  }
}

TEST(ErrorTrap, SavingToADriveThatDoesNotExistReports76) {
  ProgramRig t(seriesProfile(), "F2", settingsFor({}, "q:\\"));
  t.runMenu();
  EXPECT_EQ(toUtf8(t.program.dataDirectory), "Q:\\");
  EXPECT_EQ(t.at(10, 20, 12), " ОШИБКА  76 ");
  EXPECT_EQ(t.at(11, 1, 20), "║        10.Момент с");  // no explanatory lines
}

TEST(ErrorTrap, AfterAKeyTheMenuComesBackWithEveryValueKept) {
  FailingPreparation t(seriesProfile(), "F4 Shift Down Enter 130 Enter Esc Space", errnum::overflow);
  t.program.core.simulation.t = 3.5;
  t.runMenu();
  EXPECT_EQ(t.at(3, 63, 11), "  130.00000");
  // The message is gone: menu line 9 is back on row 10.
  EXPECT_EQ(t.at(10, 10, 51), " 9.Сопротивление якорной цепи при торможении, Ом ..");
  EXPECT_EQ(t.entry(1), 64.4);
  EXPECT_EQ(t.program.menuItem, 2);
  EXPECT_EQ(t.program.core.simulation.t, 3.5);
  EXPECT_EQ(t.colourAt(3, 10), 2);
}

TEST(ErrorTrap, AnErrorWhileTheMessageWaitsIsTrappedAgain) {
  // A failed F3 leaves the trap waiting for a key; a function key that is on then
  // (F7, bound here to a handler that fails) is trapped too.
  TempDir dir("trap-again");
  int failures = 0;
  ProgramRig t(seriesProfile(), "F3 F7", settingsFor(dir.path));
  t.rig.platform.keys.bindKey(7, [&] {
    ++failures;
    throw RuntimeError(errnum::divisionByZero);
  });
  t.rig.platform.keys.enableKey(7);
  t.runMenu();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(t.at(10, 20, 12), " ОШИБКА  11 ");
}

TEST(ErrorTrap, NotAllParametersWindowLeadsBackToTheFullMenu) {
  RefusingPreparation t("Down Esc", Preparation::notAllParameters);
  t.runMenu();
  EXPECT_EQ(t.at(11, 26, 1), "╔");
  EXPECT_EQ(t.colourAt(11, 26), 4);
  EXPECT_EQ(t.at(14, 55, 1), "╝");
  EXPECT_EQ(t.at(12, 29, 24), "Введены не все параметры");
  EXPECT_EQ(t.at(13, 34, 14), "электропривода");
  EXPECT_EQ(t.colourAt(12, 29), 4);

  RefusingPreparation after("Down Esc Space", Preparation::notAllParameters);
  after.runMenu();
  EXPECT_EQ(after.model.passes, 0) << "nothing ran";
  EXPECT_EQ(after.at(12, 10, 51), "11.Момент холостого хода двигателя, Н*м ...........");
  EXPECT_EQ(after.at(13, 10, 51), "12.КПД передачи, о.е. .............................");
  EXPECT_EQ(after.colourAt(2, 10), 2);
}

TEST(ErrorTrap, CheckCatalogueWindowLeadsToTheKneePointTable) {
  RefusingPreparation t("Esc", Preparation::checkCatalogue);
  t.runMenu();
  EXPECT_EQ(t.at(12, 30, 22), "Проверьте правильность");
  EXPECT_EQ(t.at(13, 28, 26), "каталожной  характеристики");

  RefusingPreparation table("Esc Space", Preparation::checkCatalogue);
  table.program.core.parameters.entry[seriesEntry::kneeCount] = 2;
  table.runMenu();
  EXPECT_NE(table.rig.screen.textDump().find("[ F1-помощь  Enter-ввод  Esc-выход ]"), std::string::npos)
      << "the knee-point table";

  // Leaving the table, the menu is drawn in full.
  RefusingPreparation after("Esc Space Esc", Preparation::checkCatalogue);
  after.program.core.parameters.entry[seriesEntry::kneeCount] = 2;
  after.runMenu();
  EXPECT_EQ(after.at(1, 34, 12), "[ Tulem'98 ]");
}

}  // namespace
}  // namespace edrive
