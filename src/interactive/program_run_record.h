#pragma once

// An ended calculation of the screen program as a results directory keeps it,
// stamped with the date and time of the program's clock.

#include <string>

#include "interactive/drive_program.h"
#include "dos/system_clock.h"
#include "record/run_record.h"

namespace edrive {

// The clock's date and time in ISO 8601: "2024-05-03T10:20:30".
std::string recordStamp(const SystemClock& clock);

record::RunRecord makeRunRecord(const DriveProgram& program, const FinishedRun& run);

}  // namespace edrive
