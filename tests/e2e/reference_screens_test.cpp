// The screens of both programs' example runs, compared byte for byte with the ones
// recorded in tests/data/screens: the text dump and screenshot where the script
// ends, and every Print Screen shot taken on the way. A run is caught in the middle
// by a Print Screen at a ~N point, and stopped there by F6, whose speed window waits
// for a key the script no longer has. Whatever the run loop skips or defers between
// steps, a screen anybody can see must be the same as before.
//
// EDRIVE_RECORD_SCREENS=1 writes the files anew instead of comparing (only after a
// change of the screens themselves).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/bounded_run.h"
#include "e2e/run_program.h"
#include "support/programs_under_test.h"

namespace edrive::e2e {
namespace {

namespace fs = std::filesystem;

struct ScreenCase {
  const char* name;  // the files' stem in tests/data/screens
  const char* exe;
  const char* keys;
};

// tulem-98 pauses at 15 and 30 rad/s (steps 268 and 567 of 10501), kasin-98 at each
// of its three switches (the first at step 1076); one step is one safe point of the
// run loop, and so is every pass of a wait.
const ScreenCase screenCases[] = {
    {"tulem-live-start", EDRIVE_TULEM_EXE, "Space F4 Esc ~150 PrtSc ~50 F6"},
    {"tulem-live", EDRIVE_TULEM_EXE, "Space F4 Esc x x ~3000 PrtSc ~1000 F6"},
    {"tulem-numeric", EDRIVE_TULEM_EXE, "Space F4 Esc ~50 F8 x x ~3000 PrtSc ~1000 F6"},
    {"tulem-back-to-graph", EDRIVE_TULEM_EXE, "Space F4 Esc x x ~50 F8 ~1000 F8 ~1000 PrtSc ~1 F6"},
    {"tulem-pause", EDRIVE_TULEM_EXE, "Space F4 Esc"},
    {"tulem-numeric-pause", EDRIVE_TULEM_EXE, "Space F4 Esc ~50 F8 x"},
    {"tulem-end", EDRIVE_TULEM_EXE, "Space F4 Esc x x"},
    {"tulem-numeric-end", EDRIVE_TULEM_EXE, "Space F4 Esc ~50 F8 x x"},
    {"kasin-live", EDRIVE_KASIN_EXE, "Space Space F4 Esc ~800 PrtSc ~200 F6"},
    {"kasin-numeric", EDRIVE_KASIN_EXE, "Space Space F4 Esc ~50 F8 x x x ~3000 PrtSc ~1000 F6"},
    {"kasin-pause", EDRIVE_KASIN_EXE, "Space Space F4 Esc x"},
    {"kasin-end", EDRIVE_KASIN_EXE, "Space Space F4 Esc x x x"},
    {"kasin-numeric-end", EDRIVE_KASIN_EXE, "Space Space F4 Esc ~50 F8 x x x"},
};

const fs::path screensDir = fs::path(EDRIVE_TEST_DATA) / "screens";

// What one run leaves: the dump, the screenshot, the shots in the order taken.
std::vector<std::pair<std::string, fs::path>> outputsOf(const std::string& name, const fs::path& dir) {
  std::vector<std::pair<std::string, fs::path>> files{{name + ".txt", dir / "dump.txt"},
                                                      {name + ".png", dir / "screen.png"}};
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(dir / "shots")) shots.push_back(entry.path());
  std::sort(shots.begin(), shots.end());
  for (std::size_t i = 0; i < shots.size(); ++i)
    files.emplace_back(name + "-shot" + std::to_string(i + 1) + ".png", shots[i]);
  return files;
}

TEST(ReferenceScreens, ExampleRunsLookAsRecorded) {
  const bool record = std::getenv("EDRIVE_RECORD_SCREENS") != nullptr;
  for (const ScreenCase& c : screenCases) {
    testing::TempDir dir(std::string("screens-") + c.name);
    fs::create_directories(dir.path / "shots");
    fs::create_directories(dir.path / "e");
    const double bound = sanitizedBuild() ? 300.0 : 60.0;
    const BoundedRun run = runBounded({c.exe, "--headless", "--keys", c.keys, "--clock", "1998-03-02T10:20:30",
                                       "--drive", "E=" + (dir.path / "e").string(), "--printer",
                                       (dir.path / "p.prn").string(), "--shots", (dir.path / "shots").string(),
                                       "--text-dump", dir / "dump.txt", "--screenshot", dir / "screen.png"},
                                      dir.path, dir.path / "output.txt", bound);
    ASSERT_TRUE(run.endedNormally()) << c.name << ": " << run.verdict() << "\n" << run.output;

    const auto files = outputsOf(c.name, dir.path);
    if (record) {
      for (const auto& [stored, made] : files) fs::copy_file(made, screensDir / stored, fs::copy_options::overwrite_existing);
      continue;
    }
    // No shot more or less than recorded.
    const fs::path extraShot = screensDir / (std::string(c.name) + "-shot" + std::to_string(files.size() - 1) + ".png");
    EXPECT_FALSE(fs::exists(extraShot)) << c.name << ": a shot was recorded that this run did not take";
    for (const auto& [stored, made] : files) {
      ASSERT_TRUE(fs::exists(screensDir / stored)) << c.name << ": nothing recorded as " << stored;
      EXPECT_TRUE(testing::readBytes(made) == testing::readBytes(screensDir / stored)) << c.name << ": " << stored << " differs";
    }
  }
}

}  // namespace
}  // namespace edrive::e2e
