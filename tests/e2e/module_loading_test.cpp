// The window's libraries are loaded only when a window is to open, cairo's only when
// plots are drawn: what a process loaded is read from the dynamic loader's own
// account of it (LD_DEBUG=libs).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "e2e/run_program.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

const std::string tulem = EDRIVE_TULEM_EXE;
const std::string windowModule = EDRIVE_WINDOW_MODULE;  // empty in a build without SDL2

// The file names of the shared objects a command's process started (initialised).
std::set<std::string> librariesLoaded(const RunResult& r) {
  std::set<std::string> names;
  std::istringstream lines(r.out);
  const std::string marker = "calling init: ";
  for (std::string line; std::getline(lines, line);)
    if (const auto at = line.find(marker); at != std::string::npos)
      names.insert(std::filesystem::path(line.substr(at + marker.size())).filename().string());
  return names;
}

bool anyStartsWith(const std::set<std::string>& names, const std::string& prefix) {
  for (const std::string& name : names)
    if (name.starts_with(prefix)) return true;
  return false;
}

class ModuleLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("EDRIVE_PROGRAMS_DIR")) GTEST_SKIP() << "the browser build loads no shared objects";
  }
};

TEST_F(ModuleLoading, BatchAndHeadlessRunsLoadNoWindowOrPlotLibraries) {
  testing::TempDir dir("modules");
  for (const std::string& args : {std::string(" --batch --example"),
                                  " --headless --keys 'Space F4 Esc x x' --text-dump " + dir / "view.txt",
                                  " --batch --example --results " + dir / "unplotted" + " --no-plots"}) {
    const RunResult r = runCommand("cd " + shellQuote(dir.path.string()) + " && LD_DEBUG=libs " + shellQuote(tulem) + args);
    ASSERT_EQ(r.exitCode, 0) << args << "\n" << r.out;
    const std::set<std::string> loaded = librariesLoaded(r);
    ASSERT_TRUE(loaded.contains("libc.so.6")) << "no account of the loaded libraries for" << args;
    for (const char* library : {"libSDL2", "libcairo", "libX11", "edrive-window.so", "edrive-plots.so"})
      EXPECT_FALSE(anyStartsWith(loaded, library)) << library << " for" << args;
  }
}

TEST_F(ModuleLoading, PlotsLoadCairoButNoWindow) {
  testing::TempDir dir("plots-module");
  const RunResult r = runCommand("LD_DEBUG=libs " + shellQuote(tulem) + " --batch --example --results " + dir / "res");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::set<std::string> loaded = librariesLoaded(r);
  EXPECT_TRUE(loaded.contains("edrive-plots.so")) << r.out;
  EXPECT_TRUE(anyStartsWith(loaded, "libcairo")) << r.out;
  EXPECT_FALSE(anyStartsWith(loaded, "libSDL2")) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir.path / "res" / "report.pdf"));
}

TEST_F(ModuleLoading, AWindowLoadsTheModuleFromBesideTheProgram) {
  if (windowModule.empty()) GTEST_SKIP() << "built without SDL2";
  // No display: the module is loaded and is what says so.
  const RunResult r =
      runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LD_DEBUG=libs " + shellQuote(tulem) + " --keys Space");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  const std::set<std::string> loaded = librariesLoaded(r);
  EXPECT_TRUE(loaded.contains("edrive-window.so")) << r.out;
  EXPECT_TRUE(anyStartsWith(loaded, "libSDL2")) << r.out;
  EXPECT_NE(r.out.find("no display"), std::string::npos) << r.out;
}

TEST_F(ModuleLoading, AProgramWithoutItsWindowModuleSaysSoInOneLineAndExitsOne) {
  if (windowModule.empty()) GTEST_SKIP() << "built without SDL2";
  testing::TempDir dir("no-module");
  const std::string copy = testing::reachableCopy(tulem.c_str(), dir.path);
  // A display named, so that only the missing module stands in the way.
  const RunResult r = runCommand("DISPLAY=:99 " + shellQuote(copy) + " --keys Space");
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // Beside the program, then in the install's module folder above it.
  const std::string start = "tulem-98: cannot open a window (edrive-window.so is missing: looked for " +
                            dir / "edrive-window.so" + " and " + dir.path.parent_path().string() + "/";
  const std::string end = "/edrive-window.so); use --headless to run without one\n";
  EXPECT_TRUE(r.out.starts_with(start) && r.out.ends_with(end)) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  // Headless it runs as ever.
  EXPECT_EQ(runCommand(shellQuote(copy) + " --batch --example").exitCode, 0);
}

// Without the plots' module the runs are kept all the same; the plots' failure is
// told in one line and the exit code says the results are not whole.
TEST_F(ModuleLoading, AProgramWithoutItsPlotsModuleKeepsItsRunsAndExitsTwo) {
  testing::TempDir dir("no-plots-module");
  const std::string copy = testing::reachableCopy(tulem.c_str(), dir.path);
  const RunResult r = runCommand(shellQuote(copy) + " --batch --example --results " + dir / "res");
  EXPECT_EQ(r.exitCode, 2) << r.out;
  const std::string told = "tulem-98: plots: edrive-plots.so is missing: looked for " + dir / "edrive-plots.so" + " and ";
  EXPECT_NE(r.out.find(told), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;  // the run's summary and that line
  for (const char* file : {"runs.csv", "samples.csv", "entries.csv"})
    EXPECT_GT(std::filesystem::file_size(dir.path / "res" / file), 0u) << file;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "res" / "plot.svg"));
}

}  // namespace
}  // namespace edrive::e2e
