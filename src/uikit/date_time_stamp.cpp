/*
 * Formats the clock's date and writes the three stamp lines from the bottom row up, each placed by
 * its own moveTo.
 */
#include "uikit/date_time_stamp.h"

namespace edrive {

Text stampDate(TextView monthDayYear) {
  // A shorter text is returned unchanged, since the cuts below need ten characters: day at 3,
  // month at 0, year at 6.
  if (monthDayYear.size() < 10) return Text(monthDayYear);
  Text day(monthDayYear.substr(3, 2));
  day += "/"_cp;
  day += monthDayYear.substr(0, 2);
  day += "/"_cp;
  day += monthDayYear.substr(6, 4);
  return day;
}

void showDateTimeStamp(UiContext& ui, TextView programName) {
  TextScreen& text = ui.platform.text;
  const SystemClock& clock = ui.platform.clock;
  text.moveTo(28, 70);
  text.writeLine(stampDate(clock.dateText()));
  text.moveTo(27, 71);
  text.writeLine(clock.timeText());
  text.moveTo(26, 71);
  text.writeLine(programName);
}

void showDateTimeStamp(UiContext& ui, const UiProfile& profile) {
  showDateTimeStamp(ui, profile.stampName);
}

}  // namespace edrive
