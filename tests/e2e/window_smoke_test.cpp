// The window backend on a private X server: keys typed with xdotool, screens saved
// with F12 (Print Screen's stand-in) and compared with the headless run of the same
// keys. Skipped where Xvfb, xdotool or the window build is missing.
//
// Every step waits for a condition (the window mapped and focused, the picture a
// key leads to presented, a shot written, the program ended), never for a fixed
// time, so that a loaded machine only makes the tests slower: the limits are
// there only to end a test that would otherwise hang.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_program.h"
#include "screen/png_file.h"
#include "support/programs_under_test.h"

extern char** environ;

namespace edrive::e2e {
namespace {

using namespace std::chrono_literals;

// How long a condition may take to come true on a busy machine.
constexpr auto patience = 60s;

const std::string tulem = EDRIVE_TULEM_EXE;
const std::string kasin = EDRIVE_KASIN_EXE;
const std::string fixedClock = "2024-01-02T03:04:05";

std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// Polls a condition every 50 ms until it holds or the time is up.
template <class F>
bool waitFor(F&& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(50ms);
  }
}

// A child process, killed when the test is left early.
class Child {
 public:
  // Starts argv[0] (a path) with its output to files, with DISPLAY set, and without
  // the settings that could send a window elsewhere. `extraFd` stays open in the child.
  Child(const std::vector<std::string>& argv, const std::string& display, const std::string& outFile,
        const std::string& errFile, int extraFd = -1) {
    std::vector<std::string> env;
    std::string asanOptions;
    for (char** e = environ; *e; ++e) {
      std::string_view v(*e);
      if (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=") || v.starts_with("SDL_VIDEODRIVER="))
        continue;
      if (v.starts_with("ASAN_OPTIONS=")) {
        asanOptions = std::string(v.substr(13)) + ":";
        continue;
      }
      env.emplace_back(v);
    }
    if (!display.empty()) env.push_back("DISPLAY=" + display);
#ifdef __SANITIZE_ADDRESS__
    // The X, D-Bus and GL libraries keep a few once-made blocks that they never
    // free, some in modules unloaded at exit, where no suppression can name them;
    // leaks of our own are looked for in the tests that run without a display.
    asanOptions += "detect_leaks=0";
#endif
    if (!asanOptions.empty()) env.push_back("ASAN_OPTIONS=" + asanOptions);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int in = ::open("/dev/null", O_RDONLY);
      if (out < 0 || err < 0 || in < 0) ::_exit(127);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      for (int fd = 3; fd < 256; ++fd)
        if (fd != extraFd) ::close(fd);
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (running()) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running() { return pid_ > 0 && !poll(); }

  // Waits for the end; the exit code, or nothing when it is still running at the limit.
  std::optional<int> waitExit(std::chrono::milliseconds limit) {
    waitFor([&] { return poll(); }, limit);
    return exitCode_;
  }
  void signal(int sig) {
    if (running()) ::kill(pid_, sig);
  }

 private:
  bool poll() {
    if (exitCode_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_)
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitCode_.has_value();
  }

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// A private X server on a free display that it picks itself.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(const std::string& xvfb, const testing::TempDir& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // The screen's frame buffer is kept in a file, so that a test reads what the
    // windows show.
    server_.emplace(std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                             "1280x1024x24", "-fbdir", dir.path.string(), "-nolisten", "tcp"},
                    "", dir / "xvfb.out", dir / "xvfb.err", fds[1]);
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string number;
    waitFor(
        [&] {
          char c;
          while (::read(fds[0], &c, 1) == 1) {
            if (c == '\n') return true;
            number += c;
          }
          return !server_->running();
        },
        patience);
    ::close(fds[0]);
    if (!number.empty() && server_->running()) name_ = ":" + number;
    frameBuffer_ = dir / "Xvfb_screen0";
  }
  ~PrivateDisplay() {
    if (server_) {
      server_->signal(SIGTERM);
      server_->waitExit(3s);
    }
  }
  const std::string& name() const { return name_; }

  // The pixels of a part of the screen as the server holds them now, read from its
  // frame buffer file (an XWD image of 32-bit pixels); empty when it cannot be read.
  std::vector<Rgb> screenPixels(int x, int y, int width, int height) const {
    const std::string image = testing::readBytes(frameBuffer_);
    auto word = [&](std::size_t i) {
      const auto* b = reinterpret_cast<const unsigned char*>(image.data()) + 4 * i;
      return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
    };
    if (image.size() < 100) return {};
    const std::uint32_t headerSize = word(0), screenWidth = word(4), screenHeight = word(5), byteOrder = word(7),
                        bitsPerPixel = word(11), bytesPerLine = word(12), colours = word(19);
    if (bitsPerPixel != 32 || byteOrder != 0 || x < 0 || y < 0 || static_cast<std::uint32_t>(x + width) > screenWidth ||
        static_cast<std::uint32_t>(y + height) > screenHeight)
      return {};
    const std::size_t start = headerSize + 12 * std::size_t{colours};
    if (image.size() < start + std::size_t{bytesPerLine} * screenHeight) return {};
    std::vector<Rgb> out;
    for (int row = y; row < y + height; ++row)
      for (int column = x; column < x + width; ++column) {
        const auto* p = reinterpret_cast<const unsigned char*>(image.data()) + start +
                        std::size_t{bytesPerLine} * static_cast<std::size_t>(row) + 4 * static_cast<std::size_t>(column);
        out.push_back({p[2], p[1], p[0]});
      }
    return out;
  }

 private:
  std::optional<Child> server_;
  std::string name_;
  std::filesystem::path frameBuffer_;
};

// A saved screen with the scale undone to the size of a reference screen (the
// window saves the raw screen, scale 1, but any whole scale is undone): empty when
// it cannot be read or is no whole multiple of the reference.
std::vector<Rgb> scaledDown(const std::string& png, const std::string& referencePng) {
  int w = 0, h = 0, rw = 0, rh = 0;
  std::vector<Rgb> pixels, reference;
  if (!readPngRgb(png, w, h, pixels) || !readPngRgb(referencePng, rw, rh, reference) || rw <= 0 || rh <= 0)
    return {};
  const int scale = w / rw;
  if (scale < 1 || w != rw * scale || h != rh * scale) return {};
  std::vector<Rgb> out(static_cast<std::size_t>(rw * rh));
  for (int y = 0; y < rh; ++y)
    for (int x = 0; x < rw; ++x) {
      // Every pixel of the block must agree, or the picture is no scaled screen.
      const Rgb first = pixels[static_cast<std::size_t>(y * scale * w + x * scale)];
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          if (!(pixels[static_cast<std::size_t>((y * scale + dy) * w + x * scale + dx)] == first)) return {};
      out[static_cast<std::size_t>(y * rw + x)] = first;
    }
  return out;
}

class WindowSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    auto xvfb = findProgram("Xvfb");
    auto xdotoolPath = findProgram("xdotool");
    if (!xvfb || !xdotoolPath) GTEST_SKIP() << "needs Xvfb and xdotool";
    display_.emplace(*xvfb, dir_);
    ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start: " << testing::readBytes(dir_ / "xvfb.err");
    // The server has said it is ready; on a busy machine it may still turn the
    // first clients away. The program starts once a client has been served.
    ASSERT_TRUE(waitFor([&] { return !xdotool("getdisplaygeometry").empty(); }, patience))
        << "Xvfb serves no client: " << testing::readBytes(dir_ / "xvfb.err");
  }

  // Starts the program in a window and waits for it; skips a build without windows.
  void startWindow(const std::vector<std::string>& options, const std::string& program = tulem) {
    std::vector<std::string> argv{program, "--shots", shots_.path.string(), "--clock", fixedClock};
    argv.insert(argv.end(), options.begin(), options.end());
    program_.emplace(argv, display_->name(), dir_ / "window.out", dir_ / "window.err");
    const bool shown = waitFor(
        [&] {
          if (!program_->running()) return true;
          return !xdotool("search --onlyvisible --pid " + std::to_string(program_->pid())).empty();
        },
        patience);
    if (!program_->running()) {
      const std::string err = testing::readBytes(dir_ / "window.err");
      if (err.find("no window support") != std::string::npos) GTEST_SKIP() << "built without SDL2";
      ADD_FAILURE() << "the window program ended at once: " << err;
    } else if (!shown) {
      ADD_FAILURE() << "no window appeared";
    } else {
      window_ = xdotool("search --onlyvisible --pid " + std::to_string(program_->pid()));
      window_ = window_.substr(0, window_.find('\n'));
      // The keys go to the window that has the focus: wait until it has it.
      const bool focused = waitFor(
          [&] {
            xdotool("windowfocus " + window_);
            return xdotool("getwindowfocus") == window_ + "\n";
          },
          patience);
      if (!focused) ADD_FAILURE() << "the window did not get the keyboard focus";
    }
  }

  // Types keys (xdotool names) into the window.
  void type(const std::string& keys) { xdotool("key --window " + window_ + " " + keys); }

  std::string xdotool(const std::string& args) {
    RunResult r = runCommand("DISPLAY=" + display_->name() + " xdotool " + args);
    return r.exitCode == 0 ? r.out : std::string();
  }

  std::string shotPath(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "tulem-98-%04d.png", n);
    return shots_ / name;
  }

  // Presses F12 once and waits for the next numbered shot, which the program
  // saves when it next waits for the user (a shot is written whole under its
  // name, so that it is complete once it is there).
  bool pressPrintScreen() {
    type("F12");
    if (!waitFor([&] { return std::filesystem::exists(shotPath(shots + 1)); }, patience)) return false;
    ++shots;
    return true;
  }

  // Once the window shows the expected screen, F12 saves that screen.
  bool shotMatches(const std::string& expectedPng) {
    const std::vector<Rgb> expected = scaledDown(expectedPng, expectedPng);
    return !expected.empty() && windowShows(expectedPng) && pressPrintScreen() &&
           scaledDown(shotPath(shots), expectedPng) == expected;
  }

  // The screen the headless program shows after the same keys, saved by PrtSc.
  std::string headlessShot(const std::string& keys, const std::string& program = tulem) {
    // Each shot is the first of its run.
    std::vector<std::filesystem::path> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(headless_.path)) earlier.push_back(entry.path());
    for (const auto& path : earlier) std::filesystem::remove(path);
    RunResult r = runCommand(shellQuote(program) + " --headless --clock " + fixedClock + " --keys " +
                             shellQuote(keys) + " --shots " + headless_.path.string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return headless_ / (std::filesystem::path(program).filename().string() + "-0001.png");
  }

  // The screen the headless program ends on after the same keys: where it would
  // wait for the next press, everything drawn.
  std::string headlessScreen(const std::string& keys, const std::string& program = tulem) {
    const std::string png = headless_ / "screen.png";
    RunResult r = runCommand(shellQuote(program) + " --headless --clock " + fixedClock + " --keys " +
                             shellQuote(keys) + " --screenshot " + shellQuote(png));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return png;
  }

  std::string stdoutOfWindow() { return testing::readBytes(dir_ / "window.out"); }

  // Whether the window shows the screen of a PNG, pixel for pixel: at the largest
  // whole scale that fits, centred, black around it. Waits for the present.
  bool windowShows(const std::string& expectedPng) {
    int width = 0, height = 0;
    std::vector<Rgb> expected;
    if (!readPngRgb(expectedPng, width, height, expected)) return false;
    return waitFor([&] { return windowMatches(expected, width, height); }, patience);
  }

  bool windowMatches(const std::vector<Rgb>& expected, int width, int height) {
    const std::string geometry = xdotool("getwindowgeometry " + window_);
    int x = 0, y = 0, w = 0, h = 0;
    const auto position = geometry.find("Position: ");
    const auto size = geometry.find("Geometry: ");
    if (position == std::string::npos || size == std::string::npos ||
        std::sscanf(geometry.c_str() + position, "Position: %d,%d", &x, &y) != 2 ||
        std::sscanf(geometry.c_str() + size, "Geometry: %dx%d", &w, &h) != 2)
      return false;
    const std::vector<Rgb> shown = display_->screenPixels(x, y, w, h);
    if (shown.empty()) return false;
    const int scale = std::max(1, std::min(w / width, h / height));
    const int left = (w - width * scale) / 2;
    const int top = (h - height * scale) / 2;
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column) {
        const int px = column - left, py = row - top;
        const bool inside = px >= 0 && py >= 0 && px < width * scale && py < height * scale;
        const Rgb want = inside ? expected[static_cast<std::size_t>(py / scale * width + px / scale)] : Rgb{};
        if (!(shown[static_cast<std::size_t>(row * w + column)] == want)) return false;
      }
    return true;
  }

  testing::TempDir dir_{"window"};
  testing::TempDir shots_{"window-shots"};
  testing::TempDir headless_{"window-headless"};
  std::optional<PrivateDisplay> display_;
  std::optional<Child> program_;
  std::string window_;
  int shots = 0;
};

TEST(WindowWithoutDisplay, OneLineNamesHeadlessAndExitsOne) {
  // Not a window nobody sees (SDL would fall back to drawing off screen).
  RunResult r = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + shellQuote(tulem) +
                           " --keys Space");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

TEST_F(WindowSmoke, ScriptedKeysComeFirstThenTheUsersPrintScreenSavesTheScreen) {
  startWindow({"--keys", "Space"});
  if (IsSkipped() || HasFailure()) return;
  Child& program = *program_;
  EXPECT_TRUE(shotMatches(headlessShot("Space PrtSc"))) << shots << " shots; " << testing::readBytes(dir_ / "window.err");
  // A signal ends the program at its next safe point, with nothing left behind.
  program.signal(SIGTERM);
  EXPECT_EQ(program.waitExit(patience), std::optional<int>(128 + SIGTERM)) << testing::readBytes(dir_ / "window.err");
  EXPECT_EQ(stdoutOfWindow(), "");
}

TEST_F(WindowSmoke, AWindowDestroyedFromOutsideEndsTheProgramWithoutAnXError) {
  startWindow({"--keys", "Space"});
  if (IsSkipped() || HasFailure()) return;
  Child& program = *program_;
  ASSERT_TRUE(pressPrintScreen()) << testing::readBytes(dir_ / "window.err");
  xdotool("windowclose " + window_);
  EXPECT_EQ(program.waitExit(patience), std::optional<int>(0)) << testing::readBytes(dir_ / "window.err");
  EXPECT_EQ(testing::readBytes(dir_ / "window.err"), "");
  EXPECT_EQ(stdoutOfWindow(), "");
}

TEST_F(WindowSmoke, AScaleTooLargeForTheDisplayWarnsAndTheLargestThatFitsIsUsed) {
  // 1280×1024 holds 640×480 twice with room for a title bar, not five times.
  startWindow({"--scale", "5"});
  if (IsSkipped() || HasFailure()) return;
  EXPECT_NE(xdotool("getwindowgeometry " + window_).find("Geometry: 1280x960"), std::string::npos)
      << xdotool("getwindowgeometry " + window_);
  program_->signal(SIGTERM);
  EXPECT_EQ(program_->waitExit(patience), std::optional<int>(128 + SIGTERM));
  EXPECT_EQ(testing::readBytes(dir_ / "window.err"), "tulem-98: --scale 5 does not fit the display; using 2\n");
}

TEST_F(WindowSmoke, TheWindowShowsTheScreenPixelForPixelAsItChangesAndWhenResized) {
  // What the window itself shows, read from the X server, not the program's shots.
  startWindow({}, kasin);
  if (IsSkipped() || HasFailure()) return;
  // The 40-column title, then the graphics screens after it.
  EXPECT_TRUE(windowShows(headlessShot("PrtSc", kasin))) << testing::readBytes(dir_ / "window.err");
  type("space");
  EXPECT_TRUE(windowShows(headlessShot("Space PrtSc", kasin)));
  type("space");
  EXPECT_TRUE(windowShows(headlessShot("Space Space PrtSc", kasin)));
  // A moved highlight: only what changed is drawn again.
  type("Down Down Down");
  EXPECT_TRUE(windowShows(headlessShot("Space Space Down Down Down PrtSc", kasin)));
  // Smaller than two screens: one, centred in black; then a change at that size.
  xdotool("windowsize " + window_ + " 1000 700");
  EXPECT_TRUE(windowShows(headlessShot("Space Space Down Down Down PrtSc", kasin)));
  type("Up");
  EXPECT_TRUE(windowShows(headlessShot("Space Space Down Down Down Up PrtSc", kasin)));
  program_->signal(SIGTERM);
  EXPECT_EQ(program_->waitExit(patience), std::optional<int>(128 + SIGTERM));
}

TEST_F(WindowSmoke, TypedKeysReachTheProgramAndItsExitLeavesTheTextScreen) {
  startWindow({});
  if (IsSkipped() || HasFailure()) return;
  Child& program = *program_;
  // A first shot shows that the title waits for its key (keys typed before it is
  // drawn are discarded): the program saves it where it waits for the user.
  ASSERT_TRUE(pressPrintScreen()) << testing::readBytes(dir_ / "window.err");
  type("space");
  EXPECT_TRUE(shotMatches(headlessShot("Space PrtSc"))) << shots << " shots; " << testing::readBytes(dir_ / "window.err");

  // The exit question empties the keyboard buffer as it opens: its answer is
  // typed once the question is shown.
  type("F10");
  ASSERT_TRUE(windowShows(headlessScreen("Space F10"))) << testing::readBytes(dir_ / "window.err");
  type("Return");
  EXPECT_EQ(program.waitExit(patience), std::optional<int>(0)) << testing::readBytes(dir_ / "window.err");
  RunResult headless = runCommand(shellQuote(tulem) + " --headless --clock " + fixedClock +
                                  " --keys 'Space F10 Enter' --text-dump " + headless_ / "exit.txt");
  ASSERT_EQ(headless.exitCode, 0) << headless.out;
  std::string expected = testing::readBytes(headless_ / "exit.txt");
  while (expected.size() >= 2 && expected.ends_with("\n\n")) expected.pop_back();
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(stdoutOfWindow(), expected);
}

}  // namespace
}  // namespace edrive::e2e
