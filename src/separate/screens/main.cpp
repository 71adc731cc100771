/*
 * Starts the shared drive program with this drive's name, description and profile, and returns its
 * exit code.
 */
#include "separate/screens/separate_profile.h"
#include "shell/drive_main.h"

int main(int argc, char** argv) {
  const edrive::ProgramInfo info{"kasin-98", "Transients of a separately excited DC-motor drive.",
                                 "KASIN-98.PRN", true, {}};
  return edrive::runDriveProgram(argc, argv, info, edrive::separateProfile());
}
