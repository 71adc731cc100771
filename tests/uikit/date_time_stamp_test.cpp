/*
 * Checks the three-row stamp of program name, time and date, and apart from it the reordering of
 * the date text. The screen test passes a fixed time through the platform settings, so the
 * expected cells do not depend on when it runs.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "separate/screens/separate_help_texts.h"
#include "series/screens/series_help_texts.h"
#include "uikit/date_time_stamp.h"
#include "ui_screen.h"

namespace edrive {
namespace {

using uitest::UiScreen;

// std::tm counts years from 1900 and months from 0, so 1999 and 3 are stored as 99 and 2.
PlatformSettings fixedClock(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  PlatformSettings settings;
  settings.clock = t;
  return settings;
}

TEST(DateTimeStamp, NameTimeAndDayFirstDateInTheLowerRightCorner) {
  struct Case {
    const UiProfile& profile;
    const char* name;
  };
  for (const Case& c : {Case{seriesUiProfile(), "TULEM-98"}, Case{separateUiProfile(), "KASIN-98"}}) {
    UiScreen s("", fixedClock(1999, 3, 7, 9, 5, 42));
    s.rig.platform.text.setColour(14);
    showDateTimeStamp(s.ui, c.profile);
    EXPECT_EQ(s.cells(26, 71, 8), c.name);
    EXPECT_EQ(s.cells(27, 71, 8), "09:05:42");
    EXPECT_EQ(s.cells(28, 70, 10), "07/03/1999");
    // The ten characters of the date fill columns 70 to 79, so column 69 must stay blank.
    EXPECT_EQ(s.cells(28, 69, 1), " ");
    EXPECT_EQ(s.colour(26, 71), 14);
    EXPECT_EQ(s.colour(28, 79), 14);
  }
}

TEST(DateTimeStamp, DateTextsAreRearrangedDayMonthYear) {
  struct Case {
    const char* monthDayYear;
    const char* stamped;
  };
  const Case cases[] = {
      {"03-07-1999", "07/03/1999"},
      {"12-31-2026", "31/12/2026"},
      {"01-02-0001", "02/01/0001"},
  };
  // Leading zeros must survive the swap, as in year 0001.
  for (const Case& c : cases)
    EXPECT_EQ(toUtf8(stampDate(asciiText(c.monthDayYear))), c.stamped) << c.monthDayYear;
}

}  // namespace
}  // namespace edrive
