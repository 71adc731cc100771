#pragma once

// The program a unit's binary carries: each binary links one definition of
// unitDrive (tulem_unit.cpp or kasin_unit.cpp) and the entry texts that
// edrive-describe-unit wrote for it from the program's menu.

#include <span>
#include <string_view>

namespace edrive {
struct DriveProfile;
}

namespace edrive::fmu {

const DriveProfile& unitDrive();
// Index n: what entry n is, UTF-8; empty where the entry field's own words serve.
std::span<const std::string_view> unitEntryTexts();

}  // namespace edrive::fmu
