// The window of a build with SDL2: the backend lives in the window module, which is
// loaded only here, when a window is to open, so that headless and batch runs never
// load SDL2 and the desktop libraries it brings in.
#ifdef EDRIVE_HAVE_SDL

#include "backends/package_module.h"
#include "backends/window_module.h"

namespace edrive {

std::unique_ptr<Backend> makeWindowBackend(const Options& options, const ProgramInfo& info,
                                           const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                           std::string& error) {
  std::string why;
  const WindowModule* module = loadModuleTable<WindowModule>(windowModuleFile, windowModuleEntry, why);
  if (!module) {
    error = "cannot open a window (" + why + "); use --headless to run without one";
    return nullptr;
  }
  return module->makeBackend(options, info, screen, std::move(script), error);
}

}  // namespace edrive

#endif
