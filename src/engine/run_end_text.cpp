/*
 * Turns the record of a failed run into one English line. A non-zero error number gives the
 * error's meaning with its place, zero gives the reason of the refusal. That reason is read back
 * from the Russian message, so this code depends on the wording that refusalMessage builds.
 */
#include "engine/run_end_text.h"

#include <cstdio>

#include "text/runtime_error.h"

namespace edrive {

namespace {

// Six significant digits: 0.1234567 becomes 0.123457.
std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// What the refusal's message names after its Russian words: " (entry …)".
std::string entryPart(const std::string& message) {
  const std::size_t at = message.find(" (entry ");
  return at == std::string::npos ? std::string() : message.substr(at);
}

}  // namespace

std::string errorMeaning(int errorNumber) {
  switch (errorNumber) {
    case errnum::overflow: return "overflow";
    case errnum::divisionByZero: return "division by zero";
    case errnum::typeMismatch: return "type mismatch";
    case errnum::deviceFault: return "device fault";
    case errnum::outOfPaper: return "out of paper";
    case errnum::fileNotFound: return "file not found";
    case errnum::deviceIoError: return "device I/O error";
    case errnum::diskFull: return "disk full";
    case errnum::inputPastEnd: return "input past end of file";
    case errnum::permissionDenied: return "permission denied";
    case errnum::pathFileAccess: return "path/file access error";
    case errnum::pathNotFound: return "path not found";
  }
  return "run-time error";
}

std::string runEndProblem(const record::RunRecord& run, int runNumber) {
  const std::string head = "run " + std::to_string(runNumber);
  if (run.errorNumber != 0) {
    // Stage 0 is taken as an error before the run began, where a model time would mean nothing.
    const std::string where = run.endStage == 0 ? std::string(" in the run preparation")
                                                : " at t = " + number(run.endTime) + " s on stage " +
                                                      std::to_string(run.endStage);
    return head + ": error " + std::to_string(run.errorNumber) + " (" + errorMeaning(run.errorNumber) + ")" + where;
  }
  // True only when the message begins with this word, as refusalMessage writes it for
  // checkCatalogue. If the wording there changes, this refusal would be told as incomplete
  // parameters.
  const bool catalogue = run.message.rfind("Проверьте", 0) == 0;
  return head + " refused: " +
         (catalogue ? "a knee point of the natural characteristic is zero" : "the drive's parameters are incomplete") +
         entryPart(run.message);
}

}  // namespace edrive
