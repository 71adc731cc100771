// The window module's one exported symbol (every other one is local to the module:
// cmake/package_module.map), which the programs look up when a window is to open.

#include "backends/sdl/sdl_window_backend.h"
#include "backends/window_module.h"

extern "C" __attribute__((visibility("default"))) const edrive::WindowModule* edrive_window_module() {
  static constexpr edrive::WindowModule module{edrive::WindowModule::currentInterfaceNumber, EDRIVE_VERSION,
                                               &edrive::makeSdlWindowBackend};
  return &module;
}
