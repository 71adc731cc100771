#include "shell/platform/program_runner.h"

int main(int argc, char** argv) {
  const edrive::ProgramInfo info{"tulem-98", "Transients of a series-excitation DC-motor drive.",
                                 "TULEM-98.PRN", true};
  return edrive::runProgram(argc, argv, info, [](edrive::Platform& p, const edrive::Options&) {
    using namespace edrive;
    p.text.setMode(ScreenMode::Text40);
    p.text.moveTo(12, 16);
    p.text.write("TULEM-98"_cp);
    p.text.waitKey();
  });
}
