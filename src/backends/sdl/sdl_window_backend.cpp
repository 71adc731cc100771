// The window backend: shows the screen in an SDL window and takes the keyboard from
// it. The calculation is never held up by the window: events are fetched and the
// picture presented on a timer from the safe points, and only a program that waits
// for the user blocks, in the event queue.

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "screen/final_text_screen.h"
#include "keys/key_script.h"
#include "screen/png_file.h"
#include "backends/sdl/sdl_screen.h"
#include "backends/sdl/x11_window_loss.h"
#include "backends/sdl/sdl_window_backend.h"
#include "backends/window/window_presses.h"
#include "backends/window/window_close.h"
#include "backends/window/window_keys.h"
#include "backends/window/window_timing.h"

namespace edrive {

// The key table speaks in USB usage codes, which SDL's scancodes are.
static_assert(hid::enter == SDL_SCANCODE_RETURN && hid::escape == SDL_SCANCODE_ESCAPE &&
              hid::backspace == SDL_SCANCODE_BACKSPACE && hid::tab == SDL_SCANCODE_TAB);
static_assert(hid::f1 == SDL_SCANCODE_F1 && hid::f10 == SDL_SCANCODE_F10 && hid::f12 == SDL_SCANCODE_F12 &&
              hid::printScreen == SDL_SCANCODE_PRINTSCREEN);
static_assert(hid::insert == SDL_SCANCODE_INSERT && hid::home == SDL_SCANCODE_HOME &&
              hid::pageUp == SDL_SCANCODE_PAGEUP && hid::deleteKey == SDL_SCANCODE_DELETE &&
              hid::end == SDL_SCANCODE_END && hid::pageDown == SDL_SCANCODE_PAGEDOWN);
static_assert(hid::right == SDL_SCANCODE_RIGHT && hid::left == SDL_SCANCODE_LEFT &&
              hid::down == SDL_SCANCODE_DOWN && hid::up == SDL_SCANCODE_UP);
static_assert(hid::kpDivide == SDL_SCANCODE_KP_DIVIDE && hid::kpMultiply == SDL_SCANCODE_KP_MULTIPLY &&
              hid::kpMinus == SDL_SCANCODE_KP_MINUS && hid::kpPlus == SDL_SCANCODE_KP_PLUS &&
              hid::kpEnter == SDL_SCANCODE_KP_ENTER && hid::kp1 == SDL_SCANCODE_KP_1 &&
              hid::kp9 == SDL_SCANCODE_KP_9 && hid::kp0 == SDL_SCANCODE_KP_0 &&
              hid::kpPeriod == SDL_SCANCODE_KP_PERIOD);
static_assert(hid::leftShift == SDL_SCANCODE_LSHIFT && hid::rightShift == SDL_SCANCODE_RSHIFT);
static_assert(vkey::enter == SDLK_RETURN && vkey::escape == SDLK_ESCAPE && vkey::backspace == SDLK_BACKSPACE &&
              vkey::tab == SDLK_TAB && vkey::fromHid(hid::f1) == SDLK_F1);

namespace {

// The clock is read at every wait and at every so many of the other safe points,
// so that a run loop's step pays almost nothing for the window.
constexpr int pollsPerClockReading = 16;

class SdlWindowBackend final : public Backend {
 public:
  SdlWindowBackend(std::unique_ptr<SdlScreen> window, const ScreenBuffer& screen,
                   std::vector<ScriptedPress> script, std::filesystem::path shots, std::string stem)
      : window_(std::move(window)), screen_(screen), presses_(std::move(script)),
        shots_(std::move(shots)), stem_(std::move(stem)) {
    const WindowTime now = WindowClock::now();
    lastPresent_ = now - windowTiming::presentInterval;
    lastEvents_ = now;
  }

  void poll(SafePoint where, KeySink& sink) override {
    endIfClosed();
    if (presses_.scriptTyping()) typeScripted(where, sink);
    if (--pollsUntilClock_ <= 0) {
      pollsUntilClock_ = pollsPerClockReading;
      service(WindowClock::now(), computingPresentInterval(presentCost_));
    }
    if (!presses_.nothingTyped()) deliverTyped(&sink, where == SafePoint::Dispatch);
    endIfClosed();
  }

  void idle(KeySink& sink, bool onlyAPressCanHelp) override {
    endIfClosed();
    if (presses_.scriptTyping()) {
      // The script types first, as fast as the program takes it.
      typeScripted(SafePoint::Idle, sink);
      service(WindowClock::now(), windowTiming::presentInterval);
      endIfClosed();
      return;
    }
    const WindowTime now = WindowClock::now();
    service(now, windowTiming::presentInterval);
    const bool progress = deliverTyped(&sink, true);
    if (progress || !onlyAPressCanHelp) {
      endIfClosed();
      return;
    }
    // Nothing to do but wait: block in the event queue until a press, a present
    // that is due, or the longest wait.
    std::optional<WindowTime> deadline;
    if (pictureChanged()) deadline = lastPresent_ + windowTiming::presentInterval;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, idleWaitMilliseconds(deadline, now)) != 0) {
      handle(event);
      takeQueuedEvents();
    }
    // The wait has just asked the system for its events.
    lastEvents_ = WindowClock::now();
    deliverTyped(&sink, true);
    presentIfDue(lastEvents_);
    endIfClosed();
  }

  void stepDelay(long passes) override {
    const auto delay = stepDelayTime(passes);
    if (delay.count() > 0) waitUntil(WindowClock::now() + delay);
  }

  void frameTick() override {
    WindowTime now = WindowClock::now();
    if (!nextFrame_) nextFrame_ = now;
    waitUntil(*nextFrame_);
    // The animation sets the pace of its own presents.
    now = WindowClock::now();
    if (pictureChanged()) present(now);
    nextFrame_ = nextFrameTime(*nextFrame_, now);
  }

  void finish(int exitCode) override {
    window_.reset();
    // A program that ends by its own exit question leaves its last text screen in
    // the terminal, as a console program would; a closed window leaves nothing.
    if (exitCode == 0 && !closed_ && screen_.mode() == ScreenMode::Text80) {
      std::cout << finalTextScreen(screen_);
      std::cout.flush();
    }
  }

 private:
  void endIfClosed() {
    if (windowLost()) closed_ = true;
    if (closed_) throw ProgramEnd{exitStatus::ended};
  }

  void typeScripted(SafePoint where, KeySink& sink) {
    presses_.typeScripted(where, sink, [this] { saveShot(); });
  }

  bool deliverTyped(KeySink* sink, bool shots) {
    return presses_.deliverTyped(sink, shots, [this] { saveShot(); });
  }

  bool pictureChanged() const { return redraw_ || screen_.generation() != shownGeneration_; }

  void present(WindowTime now) {
    const bool changed = screen_.generation() != shownGeneration_;
    window_->show(screen_, changed, redraw_);
    shownGeneration_ = screen_.generation();
    redraw_ = false;
    lastPresent_ = now;
    // What a present costs here, smoothed, sets the pace while the program computes.
    const auto cost = std::chrono::duration_cast<std::chrono::microseconds>(WindowClock::now() - now);
    presentCost_ = (presentCost_ * 3 + cost) / 4;
  }

  void presentIfDue(WindowTime now, std::chrono::microseconds interval = windowTiming::presentInterval) {
    if (presentDue(pictureChanged(), lastPresent_, now, interval)) present(now);
  }

  // What the safe points and the waits do on the timer: fetch events, present.
  void service(WindowTime now, std::chrono::microseconds interval) {
    if (now - lastEvents_ >= windowTiming::eventInterval) {
      fetchEvents();
      lastEvents_ = now;
    }
    presentIfDue(now, interval);
  }

  // A real-time wait that keeps the window alive and its picture current.
  void waitUntil(WindowTime deadline) {
    for (;;) {
      WindowTime now = WindowClock::now();
      // A present that fits into the wait costs the program nothing.
      const auto interval = deadline - now >= presentCost_ ? std::chrono::microseconds(windowTiming::presentInterval)
                                                           : computingPresentInterval(presentCost_);
      service(now, interval);
      deliverTyped(nullptr, true);
      if (now >= deadline) return;
      WindowTime wake = deadline;
      if (pictureChanged()) wake = std::min(wake, lastPresent_ + interval);
      const auto whole = std::chrono::floor<std::chrono::milliseconds>(wake - now).count();
      SDL_Event event;
      if (whole <= 0)
        std::this_thread::sleep_until(wake);
      else if (SDL_WaitEventTimeout(&event, static_cast<int>(whole)) != 0)
        handle(event);
    }
  }

  // Asks the system for its events once and handles them all.
  void fetchEvents() {
    SDL_PumpEvents();
    takeQueuedEvents();
  }

  void takeQueuedEvents() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: closeRequested(); break;
          // Uncovered, resized, restored: the picture is drawn again.
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED: redraw_ = true; break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        redraw_ = true;
        break;
      case SDL_RENDER_DEVICE_RESET:
        window_->forgetTextures();
        redraw_ = true;
        break;
      case SDL_KEYDOWN: keyDown(event.key); break;
      case SDL_TEXTINPUT:
        close_.userPressed();
        presses_.typed().typed(event.text.text);
        break;
      default: break;
    }
  }

  void closeRequested() {
    if (close_.requested() == WindowClose::Action::End)
      closed_ = true;
    else
      presses_.typed().press(KeyPress::function(10));
  }

  void keyDown(const SDL_KeyboardEvent& e) {
    const KeyDown key{static_cast<int>(e.keysym.scancode), static_cast<int>(e.keysym.sym),
                      (e.keysym.mod & KMOD_ALT) != 0, (e.keysym.mod & KMOD_NUM) != 0, e.repeat != 0};
    const KeyMeaning meaning = meaningOfKeyDown(key);
    // Print Screen is the platform's service, no answer to the question.
    if (meaning.action == KeyMeaning::Action::Press && !key.repeat &&
        meaning.press.kind != KeyPress::Kind::PrintScreen)
      close_.userPressed();
    if (meaning.action == KeyMeaning::Action::ToggleFullscreen) {
      window_->toggleFullscreen();
      redraw_ = true;
    }
    presses_.typed().keyDown(meaning);
  }

  void saveShot() {
    const std::filesystem::path path = nextShotPath(shots_, stem_);
    std::string why;
    if (!writePng(path, screen_.render(), &why))
      std::cerr << stem_ << ": cannot save screenshot " << path.string() << ": " << why << "\n";
  }

  std::unique_ptr<SdlScreen> window_;
  const ScreenBuffer& screen_;
  WindowPresses presses_;
  std::filesystem::path shots_;
  std::string stem_;
  bool closed_ = false;
  WindowClose close_;
  bool redraw_ = true;
  std::uint64_t shownGeneration_ = 0;
  WindowTime lastPresent_{};
  WindowTime lastEvents_{};
  std::optional<WindowTime> nextFrame_;
  std::chrono::microseconds presentCost_{0};
  int pollsUntilClock_ = 0;
};

}  // namespace

std::unique_ptr<Backend> makeSdlWindowBackend(const Options& options, const ProgramInfo& info,
                                              const ScreenBuffer& screen, std::vector<ScriptedPress> script,
                                              std::string& error) {
  std::string reason;
  auto window = SdlScreen::open({info.name, options.scale, options.fullscreen}, reason);
  if (!window) {
    error = "cannot open a window (" + reason + "); use --headless to run without one";
    return nullptr;
  }
  return std::make_unique<SdlWindowBackend>(std::move(window), screen, std::move(script), options.shots,
                                            info.name);
}

}  // namespace edrive
