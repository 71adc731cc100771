// The browser's backend: the screen on a canvas, the keyboard from the page. The
// program runs on the page's only thread, so every wait gives the browser its turn
// (the program suspended on a promise, or unwound by ASYNCIFY): the key wait until
// a keydown, the step delay and the frame pacing for their time, and a run that
// computes for a few frames' time once in a while, so that the picture moves and
// keys arrive.

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "backends/window/dom_keys.h"
#include "keys/key_script.h"
#include "screen/png_file.h"
#include "backends/window/rgba_picture.h"
#include "backends/web/web_page.h"
#include "backends/window_backend.h"
#include "backends/window/window_presses.h"
#include "backends/window/window_timing.h"

namespace edrive {

namespace {

using Milliseconds = double;

// While the program computes, the browser gets its turn this often.
constexpr Milliseconds computingYieldInterval = 50.0;
// The clock is read at every so many safe points while the program computes.
constexpr int pollsPerClockReading = 256;
// A step delay shorter than this is owed and waited for with the next ones.
constexpr Milliseconds shortestDelay = 4.0;
// The longest single wait for a key: it only bounds how often an idle page wakes.
constexpr int longestIdleWait = 500;
// The offered idle work waits until the page has been this quiet for a while.
constexpr int quietBeforeIdleWork = 200;
// About the passes of the example calculation.
constexpr int pollsOfARun = 20000;
constexpr Milliseconds presentInterval = 1000.0 / 60.0;
constexpr Milliseconds frameInterval = 1000.0 / 70.0;

class WebCanvasBackend final : public Backend {
 public:
  WebCanvasBackend(const ScreenBuffer& screen, std::vector<ScriptedPress> script, bool scripted, int scale,
                   std::filesystem::path shots, std::string stem)
      : screen_(screen), presses_(std::move(script)), scripted_(scripted), scale_(scale),
        shots_(std::move(shots)), stem_(std::move(stem)) {
    lastYield_ = edrive_web_now();
    edrive_web_count_keys(&keysQueued_);
  }
  ~WebCanvasBackend() override { edrive_web_count_keys(nullptr); }
  WebCanvasBackend(const WebCanvasBackend&) = delete;
  WebCanvasBackend& operator=(const WebCanvasBackend&) = delete;

  void poll(SafePoint where, KeySink& sink) override {
    if (presses_.scriptTyping()) typeScripted(where, sink);
    if (--pollsUntilClock_ <= 0) {
      pollsUntilClock_ = pollsPerClockReading;
      const Milliseconds now = edrive_web_now();
      if (now - lastYield_ >= computingYieldInterval) {
        presentIfChanged();
        giveTurn(0);
      }
    }
    takePageKeys();
    if (!presses_.nothingTyped()) deliverTyped(&sink, where == SafePoint::Dispatch);
  }

  void idle(KeySink& sink, bool onlyAPressCanHelp) override {
    if (presses_.scriptTyping()) {
      // The script types first, as fast as the program takes it; the picture is
      // shown and the page served now and then.
      typeScripted(SafePoint::Idle, sink);
      if (edrive_web_now() - lastYield_ >= computingYieldInterval) {
        presentIfChanged();
        giveTurn(0);
      }
      return;
    }
    takePageKeys();
    if (deliverTyped(&sink, true) || !onlyAPressCanHelp) {
      if (edrive_web_now() - lastYield_ >= presentInterval) {
        presentIfChanged();
        giveTurn(0);
      }
      return;
    }
    // Nothing to do but wait for the user.
    presentIfChanged();
    if (scripted_ && dumpOwed_) {
      dumpOwed_ = false;
      const std::string dump = screen_.textDump();
      edrive_web_publish_dump(dump.data(), static_cast<int>(dump.size()));
    }
    if (activity_) {
      activity_ = false;
      edrive_web_files_changed();
    }
    giveTurn(idleWork_ ? quietBeforeIdleWork : longestIdleWait);
    takePageKeys();
    if (deliverTyped(&sink, true))
      activity_ = true;
    else if (idleWork_ && presses_.nothingTyped())
      doIdleWork(sink);
  }

  void offerIdleWork(std::function<void()> work) override { idleWork_ = std::move(work); }

  void stepDelay(long passes) override {
    const auto delay = stepDelayTime(passes);
    if (delay.count() <= 0) return;
    const Milliseconds now = edrive_web_now();
    delayUntil_ = std::max(delayUntil_, now) + static_cast<Milliseconds>(delay.count()) / 1000.0;
    if (delayUntil_ - now < shortestDelay) return;
    presentIfChanged();
    waitUntil(delayUntil_);
  }

  void frameTick() override {
    Milliseconds now = edrive_web_now();
    if (nextFrame_ == 0.0) nextFrame_ = now;
    presentIfChanged();
    waitUntil(nextFrame_);
    now = edrive_web_now();
    // The next frame keeps the cadence unless this one is late by a whole frame.
    nextFrame_ = nextFrame_ + frameInterval < now ? now + frameInterval : nextFrame_ + frameInterval;
  }

  void finish(int) override {
    presentIfChanged();
    edrive_web_files_changed();
  }

 private:
  void typeScripted(SafePoint where, KeySink& sink) {
    if (presses_.typeScripted(where, sink, [this] { saveShot(); })) activity_ = true;
  }

  bool deliverTyped(KeySink* sink, bool shots) {
    return presses_.deliverTyped(sink, shots, [this] { saveShot(); });
  }

  // Every keydown the page has queued, in order, however fast they came.
  void takePageKeys() {
    if (keysQueued_ == 0) return;
    std::array<char, 32> code{};
    std::array<char, 32> key{};
    int flags = 0;
    while (edrive_web_next_key(code.data(), static_cast<int>(code.size()), key.data(),
                               static_cast<int>(key.size()), &flags)) {
      const DomKeyEvent event{code.data(), key.data(), (flags & 1) != 0,  (flags & 2) != 0,
                              (flags & 4) != 0, (flags & 8) != 0, (flags & 16) != 0, (flags & 32) != 0};
      presses_.typed().keyDown(meaningOfKeyDown(keyDownOfDomEvent(event)));
      dumpOwed_ = true;
      const std::string text = typedTextOfDomEvent(event);
      if (!text.empty()) presses_.typed().typed(text);
      activity_ = true;
    }
  }

  void doIdleWork(KeySink& sink) {
    const std::function<void()> work = std::move(idleWork_);
    idleWork_ = nullptr;
    work();
    // The work ran on a backend of its own; a run on the page polls this one once
    // a pass, so it is polled as often here, for the browser to have compiled it
    // too. A key that comes meanwhile is taken as at any poll, and ends it.
    for (int i = 0; i < pollsOfARun && !activity_ && keysQueued_ == 0 && presses_.nothingTyped(); ++i)
      poll(SafePoint::FlushKeys, sink);
  }

  void giveTurn(int milliseconds) {
    edrive_web_wait(milliseconds);
    lastYield_ = edrive_web_now();
  }

  // A real-time wait that keeps the page alive: the browser has its turn meanwhile.
  void waitUntil(Milliseconds deadline) {
    for (;;) {
      const Milliseconds left = deadline - edrive_web_now();
      if (left <= 0.0) {
        if (edrive_web_now() - lastYield_ >= presentInterval) giveTurn(0);
        return;
      }
      giveTurn(static_cast<int>(left + 0.999));
      takePageKeys();
      deliverTyped(nullptr, true);
    }
  }

  void presentIfChanged() {
    if (screen_.generation() == shownGeneration_ && shownOnce_) return;
    shownGeneration_ = screen_.generation();
    shownOnce_ = true;
    // The pixel modes are shown from the frame itself; the text modes are rasterised.
    IndexedImage rendered;
    const std::uint8_t* indices = nullptr;
    const Palette* palette = nullptr;
    const int width = screen_.geometry().width;
    const int height = screen_.geometry().height;
    if (screen_.hasPixels()) {
      indices = screen_.frame().data();
      palette = &screen_.palette();
    } else {
      rendered = screen_.render();
      indices = rendered.pixels.data();
      palette = &rendered.palette;
    }
    const PixelRect changed = picture_.update(indices, width, height, *palette);
    if (changed.width == 0) return;
    edrive_web_show(picture_.pixels(), width, height, scale_, changed.x, changed.y, changed.width, changed.height);
  }

  void saveShot() {
    const std::filesystem::path path = nextShotPath(shots_, stem_);
    if (!writePng(path, screen_.render())) std::cerr << stem_ << ": cannot write " << path.string() << "\n";
    edrive_web_files_changed();
  }

  const ScreenBuffer& screen_;
  WindowPresses presses_;
  bool scripted_;
  int scale_;
  std::filesystem::path shots_;
  std::string stem_;
  RgbaPicture picture_;
  std::uint64_t shownGeneration_ = 0;
  bool shownOnce_ = false;
  // The text dump goes to the page at the first wait after the script and after
  // every wait the user's keys ended.
  bool dumpOwed_ = true;
  bool activity_ = false;
  std::function<void()> idleWork_;
  Milliseconds lastYield_ = 0.0;
  Milliseconds delayUntil_ = 0.0;
  Milliseconds nextFrame_ = 0.0;
  int pollsUntilClock_ = 0;
  // Written by the page whenever its queue of keydowns changes.
  std::int32_t keysQueued_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const Options& options, const ProgramInfo& info,
                                           const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                           std::string& /*error: a canvas is always there*/) {
  return std::make_unique<WebCanvasBackend>(screen, std::move(script), options.keys.has_value(), options.scale, options.shots, info.name);
}

}  // namespace edrive
