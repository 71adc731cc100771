// kasin-98.fmu carries the separately excited drive.

#include "fmu/unit_program.h"
#include "separate/screens/separate_profile.h"

namespace edrive::fmu {

const ProgramProfile& unitProgram() { return separateProfile(); }

}  // namespace edrive::fmu
