#pragma once

// The stamp of program name, time and date on the result screens.

#include "text/cp866.h"
#include "uikit/ui_context.h"
#include "uikit/ui_profile.h"

namespace edrive {

// Row 26 column 71 the program name, row 27 column 71 the time, row 28 column 70
// the date as DD/MM/YYYY; each with a line end, in the current colour.
void showDateTimeStamp(UiContext& ui, const UiProfile& profile);
void showDateTimeStamp(UiContext& ui, TextView programName);

// "03-07-1999" (month-day-year, as the clock gives it) → "07/03/1999".
Text stampDate(TextView monthDayYear);

}  // namespace edrive
