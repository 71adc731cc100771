#pragma once

// A drive program on the headless platform, for screen tests:
//
//   ProgramRig t(seriesProfile(), "F4 Down Enter 130 Enter");
//   t.runMenu();
//   EXPECT_EQ(t.program.core.parameters.entry[2], 130);

#include <filesystem>
#include <string>
#include <string_view>

#include "run_screens/prepare_run.h"
#include "run_screens/run_transient.h"
#include "engine/trace_writer.h"
#include "interactive/drive_program.h"
#include "interactive/program_profile.h"
#include "support/fake_drive_model.h"
#include "shell/main_loop.h"
#include "support/headless_rig.h"
#include "backends/program_runner.h"
#include "support/temp_dir.h"

namespace edrive::testing {

// Platform settings with DOS drive E: mapped to `dir` and the command tail given.
inline PlatformSettings settingsFor(const std::filesystem::path& dir, std::string_view tail = "") {
  PlatformSettings settings;
  settings.commandTail = makeCommandTail(tail);
  if (!dir.empty()) settings.drives.emplace_back('E', dir);
  return settings;
}

struct ProgramRig {
  // With `tracePath`, every step goes to that --trace file.
  ProgramRig(const ProgramProfile& profile, std::string_view script, PlatformSettings settings = {},
             const std::string& tracePath = {})
      : rig(script, std::move(settings)),
        program(rig.platform, profile),
        trace(tracePath.empty() ? TraceWriter{} : TraceWriter(tracePath, program.core.model->stateSymbols())) {}

  // The main loop from the first parameter menu on, with F10 bound as at start-up;
  // ends where the script runs out.
  void runMenu() {
    rig.run([&] {
      bindExitQuestion(program);
      runMainLoop(program, trace);
    });
  }

  // The menu's Esc: preparation, then the run with its result view; false when the
  // script ran out where the program would wait.
  bool calculate() {
    return rig.run([&] {
      if (prepareRun(program) == RunPreparation::run) {
        program.platform.text.clearScreen();
        runTransient(program, trace);
      }
    });
  }

  // Puts a FakeDriveModel in the place of the program's own model.
  FakeDriveModel& useFakeModel() {
    program.core.model = std::make_unique<FakeDriveModel>(program);
    return static_cast<FakeDriveModel&>(*program.core.model);
  }

  // The text of row r from column c, `n` cells, UTF-8.
  std::string at(int r, int c, std::size_t n) const {
    std::string s;
    for (std::size_t k = 0; k < n; ++k)
      s += cellToUtf8(rig.screen.cell(r, c + static_cast<int>(k)).character);
    return s;
  }
  int colourAt(int r, int c) const { return rig.screen.cell(r, c).colour; }
  double entry(int n) const { return program.core.parameters.entry[static_cast<std::size_t>(n)]; }

  HeadlessRig rig;
  DriveProgram program;
  TraceWriter trace;
};

}  // namespace edrive::testing
