#pragma once

// A whole parameter set as a TOML text, to keep in version control and diff: the
// core, its numbered entries by field name under [entries] and the settings
// beside them (mode, braking kind, initial state) under [settings], each with its
// unit as a comment. The programs' own parameter file stays as it is; this is for
// --params and --write-params, and for the Python package's load and save.

#include <string>
#include <string_view>

namespace edrive {

struct DriveCore;

// The set as it stands in `program`; every number in its shortest exact form.
std::string parameterSetText(const DriveCore& core);

// Reads a set into `program`, which holds the start-up values: the entries it names
// (the others keep theirs), then the settings. Every value gets the checks of --set.
// An error line "FILE:LINE:COLUMN: what", naming the entry and the rule or the
// nearest known name; empty when the set was taken.
std::string readParameterSetText(std::string_view text, std::string_view fileName, DriveCore& core);

}  // namespace edrive
