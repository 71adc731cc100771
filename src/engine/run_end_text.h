#pragma once

// How a batch run's end is told on stderr, in English: the run-time error's meaning,
// the model time and the stage where it happened, or why a set was refused. The
// result files keep the programs' own Russian message.

#include <string>

#include "record/run_record.h"

namespace edrive {

// "overflow", "division by zero", …; "run-time error" for a number without a name.
std::string errorMeaning(int errorNumber);

// "run 3: error 6 (overflow) at t = 0.123 s on stage 2", or for a set the preparation
// refused "run 3 refused: the parameter set is incomplete (entry 18 integrationStep = 0)".
std::string runEndProblem(const record::RunRecord& run, int number);

}  // namespace edrive
