#pragma once

// The parameter sets of a batch: the --set options as the core's sweep grid
// (program/sweep_grid.h), and the --help lines that name what --set takes.

#include <span>
#include <string>

#include "program/set_option.h"
#include "program/entry_fields.h"
#include "program/mode_fields.h"
#include "program/sweep_grid.h"

namespace edrive {

// The sweep of the --set options, or an error line (makeSweep of the core).
Sweep makeSweep(std::span<const SetOption> sets, std::span<const EntryField> fields,
                std::span<const ModeField> modes, std::string& error);

// The --help lines that list the entries and settings --set takes.
std::string entryNamesHelp(std::span<const EntryField> fields, std::span<const ModeField> modes);

}  // namespace edrive
