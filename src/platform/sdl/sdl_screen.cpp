#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <iostream>
#include <cstring>
#include <string_view>

#include "platform/sdl/x11_window_loss.h"
#include "platform/window_scaling.h"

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
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  s->videoStarted_ = true;
  watchForLostWindow();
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

  // Virtual machines and bare X servers often have no accelerated renderer, or one
  // that cannot make the texture: the software renderer always can.
  if (!s->makeRenderer(false, error) || !s->prepareTexture(largestWidth, largestHeight)) {
    if (!s->makeRenderer(true, error)) return nullptr;
    if (!s->prepareTexture(largestWidth, largestHeight)) {
      error = SDL_GetError();
      return nullptr;
    }
  }

  // Only keys matter; the mouse would only wake the wait for keys.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  return s;
}

SdlScreen::~SdlScreen() {
  // A window destroyed from outside is not taken down again: every request on it
  // would fail, and SDL reports those failures once it has put Xlib's own handler
  // back, which ends the process. The process is ending; its connection goes with it.
  if (windowLost()) return;
  forgetTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
}

bool SdlScreen::makeRenderer(bool software, std::string& error) {
  forgetTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  software_ = software;
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool SdlScreen::prepareTexture(int width, int height) {
  SizedTexture* slot = nullptr;
  for (SizedTexture& t : textures_) {
    if (t.texture && t.width == width && t.height == height) {
      current_ = &t;
      return true;
    }
    if (!t.texture && !slot) slot = &t;
  }
  if (!slot) {
    // Only three sizes exist; a fourth takes the place of the first.
    slot = &textures_[0];
    SDL_DestroyTexture(slot->texture);
    slot->texture = nullptr;
  }
  current_ = nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!t) return false;
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  *slot = {width, height, t};
  current_ = slot;
  uploadedTo_ = nullptr;
  return true;
}

void SdlScreen::forgetTextures() {
  for (SizedTexture& t : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
  }
  current_ = nullptr;
  uploadedTo_ = nullptr;
}

bool SdlScreen::upload(const ScreenBuffer& screen) {
  // The pixel modes are shown from the frame itself; the text modes are rasterised.
  const std::uint8_t* indices = nullptr;
  const Palette* palette = nullptr;
  if (screen.hasPixels()) {
    indices = screen.frame().data();
    palette = &screen.palette();
  } else {
    screen.renderInto(rendered_);
    indices = rendered_.pixels.data();
    palette = &rendered_.palette;
  }
  const int width = current_->width;
  const int height = current_->height;
  const auto rowBytes = static_cast<std::size_t>(width);
  const auto size = rowBytes * static_cast<std::size_t>(height);

  // Only the band of rows that differ from what the texture holds goes up.
  int first = 0;
  int last = height - 1;
  const bool whole = uploadedTo_ != current_ || uploaded_.size() != size || uploadedPalette_ != *palette;
  if (!whole) {
    auto same = [&](int y) {
      const auto at = static_cast<std::size_t>(y) * rowBytes;
      return std::memcmp(indices + at, uploaded_.data() + at, rowBytes) == 0;
    };
    while (first < height && same(first)) ++first;
    if (first == height) return false;
    while (last > first && same(last)) --last;
  }
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    const Rgb c = (*palette)[i];
    colours_[i] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }
  const SDL_Rect band{0, first, width, last - first + 1};
  void* target = nullptr;
  int pitch = 0;
  uploadedTo_ = nullptr;  // whatever happens now, the texture's content is unknown
  if (SDL_LockTexture(current_->texture, &band, &target, &pitch) != 0) return true;
  for (int y = first; y <= last; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) +
                                                 static_cast<std::ptrdiff_t>(y - first) * pitch);
    const std::uint8_t* from = indices + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) row[x] = colours_[from[x]];
  }
  SDL_UnlockTexture(current_->texture);
  if (whole) {
    uploaded_.assign(indices, indices + size);
  } else {
    const auto begin = static_cast<std::size_t>(first) * rowBytes;
    std::memcpy(uploaded_.data() + begin, indices + begin, static_cast<std::size_t>(last - first + 1) * rowBytes);
  }
  uploadedPalette_ = *palette;
  uploadedTo_ = current_;
  return true;
}

void SdlScreen::show(const ScreenBuffer& screen, bool changed, bool redraw) {
  const ScreenGeometry& g = screen.geometry();
  if (!current_ || current_->width != g.width || current_->height != g.height) {
    std::string ignored;
    if (!prepareTexture(g.width, g.height) &&
        (software_ || !makeRenderer(true, ignored) || !prepareTexture(g.width, g.height)))
      return;
    changed = true;
    redraw = true;
  }
  // A change of the screen that left its pixels as they were shows nothing new.
  if (changed && !upload(screen) && !redraw) return;
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return;
  const PixelRect r = placeImage(g.width, g.height, outputWidth, outputHeight);
  const SDL_Rect target{r.x, r.y, r.width, r.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, current_->texture, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlScreen::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string SdlScreen::rendererName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "none";
  return info.name;
}

}  // namespace edrive
