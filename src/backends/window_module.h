#pragma once

// The window backend's module (sdl/): its one entry point, looked up by name, returns
// this table. The module is built with the programs from the same sources; the
// numbers guard against a module of another build left in its place.

#include "backends/window_backend.h"

namespace edrive {

struct WindowModule {
  // Changes whenever this table or what it passes changes.
  static constexpr int currentInterfaceNumber = 1;

  int interfaceNumber = 0;
  const char* version = "";  // EDRIVE_VERSION of the module's build
  decltype(&makeWindowBackend) makeBackend = nullptr;
};

inline constexpr const char* windowModuleFile = "edrive-window.so";
inline constexpr const char* windowModuleEntry = "edrive_window_module";

}  // namespace edrive

// The entry point: the module's table, which lives as long as the module.
extern "C" const edrive::WindowModule* edrive_window_module();
