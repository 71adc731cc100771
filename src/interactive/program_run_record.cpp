#include "interactive/program_run_record.h"

#include "engine/run_record.h"
#include "uikit/date_time_stamp.h"

namespace edrive {

std::string recordStamp(const SystemClock& clock) {
  return toUtf8(stampDate(clock.dateText())) + " " + toUtf8(clock.timeText());
}

record::RunRecord makeRunRecord(const DriveProgram& program, const FinishedRun& run) {
  return makeRunRecord(program.core, run, recordStamp(program.platform.clock));
}

}  // namespace edrive
