/*
 * Hands the fire title to the common program runner, whose result becomes the exit code.
 */
#include "intro/intro_program.h"
#include "backends/program_runner.h"

int main(int argc, char** argv) {
  const edrive::ProgramInfo info{"intro", "The fire-effect title.", "INTRO.PRN", false, {}};
  return edrive::runProgram(argc, argv, info,
                            [](edrive::Platform& p, const edrive::Options&) { edrive::runIntro(p); });
}
