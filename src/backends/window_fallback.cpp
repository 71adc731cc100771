// Builds without SDL2 have no window; every headless run still works.
#ifndef EDRIVE_HAVE_SDL

#include "backends/window_backend.h"

namespace edrive {

std::unique_ptr<Backend> makeWindowBackend(const Options&, const ProgramInfo&, const ScreenBuffer&,
                                           std::vector<ScriptedPress>, std::string& error) {
  error = "this build has no window support; run with --headless";
  return nullptr;
}

}  // namespace edrive

#endif
