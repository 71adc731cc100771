#include "backends/sdl/sdl_screen.h"

#include <SDL.h>

#include <iostream>
#include <string_view>

#include "backends/sdl/sdl_surface_picture.h"
#include "backends/sdl/sdl_texture_picture.h"
#include "backends/sdl/x11_direct_rendering.h"
#include "backends/sdl/x11_window_loss.h"
#include "backends/window/window_scaling.h"

namespace edrive {

namespace {

constexpr int largestWidth = 640;
constexpr int largestHeight = 480;

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::open(const WindowSettings& settings, std::string& error) {
  // Pixels stay pixels; the desktop keeps its screensaver and compositor.
  // The program ends on SIGINT and SIGTERM by itself, at a safe point.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A close of the window is one event (it asks the exit question), not also a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");

#if !defined(_WIN32) && !defined(__APPLE__)
  // Say plainly that there is no display rather than let every driver be tried
  // (some print their own complaints). A driver named in SDL_VIDEODRIVER is tried.
  if (!SDL_getenv("SDL_VIDEODRIVER")) {
    const bool x11 = SDL_getenv("DISPLAY") != nullptr;
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    if (!x11 && !wayland) {
      error = "no display: DISPLAY is not set";
      return nullptr;
    }
    if (!wayland && !SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
#endif

  std::unique_ptr<SdlScreen> s(new SdlScreen());
  watchForLostWindow();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  s->videoStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing; a window nobody
  // sees would wait for keys for ever. They stay usable when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") &&
      !(asked && std::string_view(asked).find(driver) != std::string_view::npos)) {
    error = "no display";
    return nullptr;
  }

  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};  // unknown
  const int scale = windowScale(settings.scale, usable.w, usable.h);
  if (const std::string warning = scaleWarning(settings.scale, scale); !warning.empty())
    std::cerr << settings.title << ": " << warning << "\n";
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                largestWidth * scale, largestHeight * scale, flags);
  if (!s->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(s->window_, largestWidth, largestHeight);

  // The accelerated renderer shows the picture, unless the processor would draw it
  // anyway (a bare X server, a virtual machine, a display across the network): then,
  // on X11, the program scales only the changed tiles into the window's own image
  // and sends those, where a software present scales, clears and sends the whole
  // window each time.
  std::string ignored;
  if (driver == "x11") {
    // The window's image is the X image itself, not SDL's stand-in for it through an
    // OpenGL texture (the software renderer draws into it too).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!directRenderingMayExist(s->window_) || !s->makeTexturePicture(false, ignored) ||
        s->texture_->drawsWithProcessor()) {
      s->texture_.reset();
      s->surface_ = SurfacePicture::make(s->window_);
    }
  } else {
    s->makeTexturePicture(false, ignored);
  }
  // Where neither works, the software renderer always can.
  if (!s->surface_ && !s->texture_ && !s->makeTexturePicture(true, error)) return nullptr;

  // Only keys matter; the mouse would only wake the wait for keys.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  return s;
}

SdlScreen::SdlScreen() = default;

SdlScreen::~SdlScreen() {
  // A window destroyed from outside is not taken down again: every request on it
  // would fail, and SDL reports those failures once it has put Xlib's own handler
  // back, which ends the process. The process is ending; its connection goes with it.
  if (windowLost()) {
    static_cast<void>(texture_.release());
    return;
  }
  texture_.reset();
  surface_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
}

bool SdlScreen::makeTexturePicture(bool software, std::string& error) {
  texture_.reset();
  texture_ = TexturePicture::make(window_, software, error);
  if (texture_ && !texture_->prepare(largestWidth, largestHeight)) {
    error = SDL_GetError();
    texture_.reset();
  }
  return texture_ != nullptr;
}

void SdlScreen::show(const ScreenBuffer& screen, bool changed, bool redraw) {
  // The pixel modes are shown from the frame itself; the text modes are rasterised.
  PictureView picture;
  if (screen.hasPixels()) {
    picture = {screen.frame().data(), screen.geometry().width, screen.geometry().height, &screen.palette()};
  } else {
    screen.renderInto(rendered_);
    picture = {rendered_.pixels.data(), rendered_.width, rendered_.height, &rendered_.palette};
  }
  if (surface_) {
    if (surface_->show(picture, changed, redraw)) return;
    surface_.reset();
    std::string ignored;
    if (!makeTexturePicture(true, ignored)) return;
  }
  if (!texture_ || texture_->show(picture, changed, redraw)) return;
  // A texture of this size cannot be made: the software renderer can.
  std::string ignored;
  if (!texture_->software() && makeTexturePicture(true, ignored)) texture_->show(picture, true, true);
}

void SdlScreen::forgetTextures() {
  if (texture_) texture_->forgetTextures();
}

void SdlScreen::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace edrive
