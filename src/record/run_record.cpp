/*
 * Gives each outcome the word that runs.csv stores and that readRunRow compares when reading back.
 */
#include "record/run_record.h"

namespace edrive::record {

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::completed: return "completed";
    case Outcome::stopped: return "stopped";
    case Outcome::refused: return "refused";
  }
  return "completed";
}

}  // namespace edrive::record
