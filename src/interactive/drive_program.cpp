/*
 * Builds the program's state; platform and profile are held by reference and must outlive it.
 */
#include "interactive/drive_program.h"

#include "interactive/data_directory.h"

namespace edrive {

DriveProgram::DriveProgram(Platform& platform_, const ProgramProfile& profile_)
    : platform(platform_),
      profile(profile_),
      core(profile_.drive),
      ui{platform_},
      dataDirectory(dataDirectoryFor(platform_.text.commandTail())) {}

}  // namespace edrive
