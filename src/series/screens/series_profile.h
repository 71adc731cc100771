#pragma once

#include "interactive/program_profile.h"

namespace edrive {

// tulem-98: series excitation, 70 entries, file TULEM.DAT.
const ProgramProfile& seriesProfile();

}  // namespace edrive
