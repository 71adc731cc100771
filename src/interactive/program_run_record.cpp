/*
 * Stamps a run with the program's clock and leaves the record itself to the engine's overload.
 */
#include "interactive/program_run_record.h"

#include "engine/run_record.h"

namespace edrive {

// "12-31-2026" and "19:24:16" → "2026-12-31T19:24:16".
std::string recordStamp(const SystemClock& clock) {
  const std::string date = toUtf8(clock.dateText());
  const std::string time = toUtf8(clock.timeText());
  // A date of another length is joined unchanged, as the fixed offsets below need ten characters.
  if (date.size() != 10) return date + "T" + time;
  return date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) + "T" + time;
}

record::RunRecord makeRunRecord(const DriveProgram& program, const FinishedRun& run) {
  return makeRunRecord(program.core, run, recordStamp(program.platform.clock));
}

}  // namespace edrive
