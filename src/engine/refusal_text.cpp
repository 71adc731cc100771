#include "engine/refusal_text.h"

#include <charconv>
#include <cstddef>

#include "platform/float_chars.h"
#include "platform/runtime_error.h"
#include "program/drive_program.h"
#include "program/entry_fields.h"

namespace edrive {

namespace {

std::string shortest(double v) {
  char buf[32];
  auto [end, ec] = toCharsShortestGeneral(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

std::string refusalMessage(const DriveProgram& program, Preparation refusal) {
  std::string message = refusal == Preparation::checkCatalogue
                            ? "Проверьте правильность каталожной  характеристики"
                            : "Введены не все параметры электропривода";
  const int n = program.model->refusedEntry();
  if (n <= 0 || n > program.profile.entryCount) return message;
  message += " (entry " + std::to_string(n);
  for (const EntryField& f : program.profile.entryFields)
    if (f.entry == n) message += " " + std::string(f.name);
  message += " = " + shortest(program.parameters.entry[static_cast<std::size_t>(n)]) + ")";
  return message;
}

std::string runtimeErrorMessage(int errorNumber) {
  if (errorNumber == errnum::overflow) return "ОШИБКА 6: Переполнение. Проверьте правильность параметров ЭП.";
  return "ОШИБКА " + std::to_string(errorNumber);
}

FinishedRun refusedRun(int errorNumber, std::string message) {
  FinishedRun run;
  run.outcome = RunOutcome::refused;
  run.errorNumber = errorNumber;
  run.message = std::move(message);
  return run;
}

void handOverRefusal(DriveProgram& program, Preparation refusal) {
  if (program.runSink) program.runSink->runFinished(program, refusedRun(0, refusalMessage(program, refusal)));
}

}  // namespace edrive
