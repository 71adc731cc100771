#include "backends/sdl/x11_window_loss.h"

#include <SDL.h>

#include <csignal>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define EDRIVE_HAVE_XLIB 1
#endif

namespace edrive {

#ifdef EDRIVE_HAVE_XLIB

namespace {

// Xlib calls its error handler with no context of ours, so what it notes must be
// global: set by the handler, read at the safe points, on the one program thread.
volatile std::sig_atomic_t lost = 0;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previous = nullptr;  // likewise: the handler to hand other errors to

extern "C" int noteLostWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    lost = 1;
    return 0;
  }
  return previous ? previous(display, error) : 0;
}

}  // namespace

void watchForLostWindow() {
  if (!SDL_getenv("DISPLAY")) return;
  // The library SDL itself loads, so the program needs no link of its own to it.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return;
  using SetHandler = ErrorHandler (*)(ErrorHandler);
  auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
  if (set) previous = set(noteLostWindow);
}

bool windowLost() { return lost != 0; }

#else

void watchForLostWindow() {}
bool windowLost() { return false; }

#endif

}  // namespace edrive
