#pragma once

// The package's own shared objects: the parts that need a big library (the window
// needs SDL2 and its desktop libraries, the plots cairo) are built as modules and
// loaded only when a program uses them, so that a batch run starts without them.
//
// A module is looked for only at fixed places relative to the running executable:
// beside it (a build tree) and in the package's module folder (an install). No
// variable of the environment and no working directory takes part.

#include <string>
#include <string_view>

namespace edrive {

// Loads the module `fileName` for this executable (beside it, then in
// ../lib/edrive/modules from it) and returns the address of its entry point
// `entryName`; null with the reason in `error`. A loaded module stays loaded until
// the process ends.
void* loadPackageModule(std::string_view fileName, const char* entryName, std::string& error);

// Loads a module whose entry point returns its table of type `Table` (with an
// `interfaceNumber`, checked against `Table::currentInterfaceNumber`, and the
// `version` of the module's build); null with the reason in `error`, also for a
// module of another build left in the place of this one's.
template <class Table>
const Table* loadModuleTable(std::string_view fileName, const char* entryName, std::string& error) {
  void* entry = loadPackageModule(fileName, entryName, error);
  if (!entry) return nullptr;
  const Table* table = reinterpret_cast<const Table* (*)()>(entry)();
  if (!table || table->interfaceNumber != Table::currentInterfaceNumber ||
      std::string_view(table->version) != EDRIVE_VERSION) {
    error = std::string(fileName) + " belongs to another build" +
            (table ? std::string(" (version ") + table->version + ")" : std::string());
    return nullptr;
  }
  return table;
}

}  // namespace edrive
