#pragma once

// A drive program on the headless platform, for screen tests:
//
//   ProgramRig t(seriesProfile(), "F4 Down Enter 130 Enter");
//   t.runMenu();
//   EXPECT_EQ(t.program.parameters.entry[2], 130);

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "params/program_profile.h"
#include "shell/drive_program.h"
#include "shell/main_loop.h"
#include "platform/headless/headless_rig.h"
#include "platform/program_runner.h"

namespace edrive::testing {

// Platform settings with DOS drive E: mapped to `dir` and the command tail given.
inline PlatformSettings settingsFor(const std::filesystem::path& dir, std::string_view tail = "") {
  PlatformSettings settings;
  settings.commandTail = makeCommandTail(tail);
  if (!dir.empty()) settings.drives.emplace_back('E', dir);
  return settings;
}

struct ProgramRig {
  ProgramRig(const ProgramProfile& profile, std::string_view script, PlatformSettings settings = {},
             ProgramHooks hooks = {})
      : rig(script, std::move(settings)), program(rig.platform, profile, std::move(hooks)) {}

  // The main loop from the first parameter menu on, with F10 bound as at start-up;
  // ends where the script runs out.
  void runMenu() {
    rig.run([&] {
      bindExitQuestion(program);
      runMainLoop(program);
    });
  }

  // The text of row r from column c, `n` cells, UTF-8.
  std::string at(int r, int c, std::size_t n) const {
    std::string s;
    for (std::size_t k = 0; k < n; ++k)
      s += cellToUtf8(rig.screen.cell(r, c + static_cast<int>(k)).character);
    return s;
  }
  int colourAt(int r, int c) const { return rig.screen.cell(r, c).colour; }
  double entry(int n) const { return program.parameters.entry[static_cast<std::size_t>(n)]; }

  HeadlessRig rig;
  DriveProgram program;
};

// A fresh directory for one test, removed at the end.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("edrive-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace edrive::testing
