/*
 * Puts a refused calculation into words and wraps them in a FinishedRun.
 */
#include "engine/refusal_text.h"

#include <charconv>
#include <cstddef>

#include "text/float_chars.h"
#include "text/runtime_error.h"
#include "program/entry_fields.h"

namespace edrive {

std::string refusalMessage(const DriveCore& core, Preparation refusal) {
  std::string message = refusal == Preparation::checkCatalogue
                            ? "Проверьте правильность каталожной  характеристики"
                            : "Введены не все параметры электропривода";
  const int n = core.model->refusedEntry();
  // An entry number outside 1..entryCount means there is no single entry to name; the test also
  // guards the index into the entry table below.
  if (n <= 0 || n > core.drive.entryCount) return message;
  message += " (entry " + std::to_string(n);
  for (const EntryField& f : core.drive.entryFields)
    if (f.entry == n) message += " " + std::string(f.name);
  message += " = " + shortestGeneralText(core.parameters.entry[static_cast<std::size_t>(n)]) + ")";
  return message;
}

std::string runtimeErrorMessage(int errorNumber) {
  if (errorNumber == errnum::overflow) return "ОШИБКА 6: Переполнение. Проверьте правильность параметров ЭП.";
  return "ОШИБКА " + std::to_string(errorNumber);
}

// Number 0 stands for a refusal by the checks, any other for a run-time error; runEndProblem tells
// the two apart by it.
FinishedRun refusedRun(int errorNumber, std::string message) {
  FinishedRun run;
  run.outcome = Outcome::refused;
  run.errorNumber = errorNumber;
  run.message = std::move(message);
  return run;
}

}  // namespace edrive
