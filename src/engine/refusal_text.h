#pragma once

// A refused calculation in words, for the result files and stderr (UTF-8).

#include <string>

#include "program/drive_core.h"
#include "program/drive_model.h"
#include "program/finished_run.h"

namespace edrive {

// The refusal window's two lines joined, and the entry the check stopped at:
// "Введены не все параметры электропривода (entry 18 integrationStep = 0)".
std::string refusalMessage(const DriveCore& core, Preparation refusal);

// The message of a run-time error as the error trap shows it: the overflow's
// explanation for 6, else "ОШИБКА" and the number.
std::string runtimeErrorMessage(int errorNumber);

FinishedRun refusedRun(int errorNumber, std::string message);

}  // namespace edrive
