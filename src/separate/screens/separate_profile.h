#pragma once

#include "interactive/program_profile.h"

namespace edrive {

// kasin-98: separate excitation, 32 entries, file KASIN.DAT.
const ProgramProfile& separateProfile();

}  // namespace edrive
