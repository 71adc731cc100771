#pragma once

#include <functional>

#include "backends/options.h"
#include "platform/platform.h"

namespace edrive {

// Reads the command line, builds the platform on the chosen backend, runs the
// program and ends it: the exit code of the process.
int runProgram(int argc, const char* const* argv, const ProgramInfo& info,
               const std::function<void(Platform&, const Options&)>& program);
// The same for a program with options of its own, which `extension` reads.
int runProgram(int argc, const char* const* argv, const ProgramInfo& info, OptionExtension& extension,
               const std::function<void(Platform&, const Options&)>& program);

// The platform settings the options ask for (command tail, printer, clock, drives).
PlatformSettings platformSettingsOf(const Options& options);

// The command tail as the programs see it: leading blanks removed, a–z capitalised.
Text makeCommandTail(std::string_view utf8);

}  // namespace edrive
