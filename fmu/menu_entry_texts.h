#pragma once

// What each entry of a program is, as its menu line says it, for the unit's
// description; only edrive-describe-unit reads the menus (the unit carries the
// texts it writes).

#include <array>
#include <string>

#include "program/drive_parameters.h"

namespace edrive {
struct ProgramProfile;
}

namespace edrive::fmu {

// Index n: entry n's menu line without number and dots, UTF-8; empty for an entry
// that is no menu line.
std::array<std::string, maxEntryCount + 1> menuEntryTexts(const ProgramProfile& profile);

// A C++ source defining unitEntryTexts() (fmu/unit_program.h) with these texts.
std::string entryTextsSource(const std::array<std::string, maxEntryCount + 1>& texts);

}  // namespace edrive::fmu
