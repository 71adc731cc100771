#include "backends/sdl/x11_direct_rendering.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string_view>

namespace edrive {

bool directRenderingMayExist(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return true;
  // The library SDL itself has loaded, so the program needs no link of its own to it.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  const auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
  bool offered = !query;
  for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query && query(info.info.x11.display, name, &opcode, &event, &error)) offered = true;
  }
  SDL_UnloadObject(xlib);
  return offered;
#else
  (void)window;
  return true;
#endif
}

}  // namespace edrive
