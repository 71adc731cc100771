#pragma once

// The parameter file (TULEM.DAT, KASIN.DAT): the numbered entries, one number a
// line in free format with CRLF line ends, no header. The path is the data
// directory followed directly by the program's file name.

#include <array>
#include <string>

#include "program/drive_parameters.h"
#include "interactive/program_profile.h"
#include "text/cp866.h"
#include "dos/text_file.h"

namespace edrive {

struct DriveProgram;

using EntryArray = std::array<double, maxEntryCount + 1>;

// "E:\" + "tulem.dat": nothing is inserted between the two.
std::string parameterFilePath(TextView dataDirectory, const ProgramProfile& profile);

// Writes entries 1..count to `dosPath`. The old file is replaced only when all is
// written; any failure raises RuntimeError and leaves it as it was.
void writeParameterEntries(TextFile& file, const std::string& dosPath, const EntryArray& entries,
                           int count);

// Reads `count` numbers from `dosPath` into a fresh array (index 1..count). Any
// failure — no file (53), a file that ends early (62), a text that is not a number
// (13) — raises RuntimeError with the file closed.
EntryArray readParameterEntries(TextFile& file, const std::string& dosPath, int count);

// F2: saves the entries. No message, no redraw.
void saveParameterFile(DriveProgram& program);

// F3: loads the entries as a whole or not at all, brings the dependent fields in
// line and asks the menu for a redraw.
void loadParameterFile(DriveProgram& program);

}  // namespace edrive
