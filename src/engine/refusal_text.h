#pragma once

// A refused calculation in words, for the result files and stderr (UTF-8), and its
// hand-over to the program's run sink.

#include <string>

#include "program/drive_model.h"
#include "program/finished_run.h"

namespace edrive {

struct DriveProgram;

// The refusal window's two lines joined, and the entry the check stopped at:
// "Введены не все параметры электропривода (entry 18 integrationStep = 0)".
std::string refusalMessage(const DriveProgram& program, Preparation refusal);

// The message of a run-time error as the error trap shows it: the overflow's
// explanation for 6, else "ОШИБКА" and the number.
std::string runtimeErrorMessage(int errorNumber);

FinishedRun refusedRun(int errorNumber, std::string message);

// Tells the program's run sink, if any, of a preparation that refused its set.
void handOverRefusal(DriveProgram& program, Preparation refusal);

}  // namespace edrive
