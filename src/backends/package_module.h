#pragma once

// The package's own shared objects: the parts that need a big library (the window
// needs SDL2 and its desktop libraries, the plots cairo) are built as modules and
// loaded only when a program uses them, so that a batch run starts without them.
//
// A module is looked for only at fixed places relative to the running executable:
// beside it (a build tree) and in the package's module folder (an install). No
// variable of the environment and no working directory takes part.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace edrive {

// Where a module named `fileName` may lie for the executable at `executable`, in the
// order they are tried. `fromBinToModules` is the install's path from its program
// folder to its module folder ("../lib/edrive/modules").
std::vector<std::filesystem::path> packageModuleCandidates(const std::filesystem::path& executable,
                                                           std::string_view fromBinToModules,
                                                           std::string_view fileName);

// Loads the module `fileName` for this executable and returns the address of its
// entry point `entryName`; null with the reason in `error`. A loaded module stays
// loaded until the process ends.
void* loadPackageModule(std::string_view fileName, const char* entryName, std::string& error);

}  // namespace edrive
