// tulem-98.fmu carries the series-excitation drive.

#include "fmu/unit_program.h"
#include "series/screens/series_profile.h"

namespace edrive::fmu {

const ProgramProfile& unitProgram() { return seriesProfile(); }

}  // namespace edrive::fmu
