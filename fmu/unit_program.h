#pragma once

// The program a unit's binary carries: each binary links one definition
// (tulem_unit.cpp or kasin_unit.cpp).

namespace edrive {
struct ProgramProfile;
}

namespace edrive::fmu {

const ProgramProfile& unitProgram();

}  // namespace edrive::fmu
