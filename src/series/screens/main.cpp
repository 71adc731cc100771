/*
 * Starts the shared drive program with this program's info and the series profile, and returns its
 * exit code.
 */
#include "series/screens/series_profile.h"
#include "shell/drive_main.h"

int main(int argc, char** argv) {
  const edrive::ProgramInfo info{"tulem-98", "Transients of a series-excitation DC-motor drive.",
                                 "TULEM-98.PRN", true, {}};
  return edrive::runDriveProgram(argc, argv, info, edrive::seriesProfile());
}
