// Allocations counted by replacing the global operator new in a test binary of its
// own: the live numbers and the screen writes of a run allocate nothing, and a
// whole headless run allocates no more for more passes.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "lanes/lane_path.h"
#include "lanes/unattended_runs.h"
#include "support/headless_rig.h"
#include "text/number_format.h"
#include "series/screens/series_profile.h"
#include "interactive/drive_program.h"
#include "series/model/series_drive_profile.h"
#include "series/model/series_entries.h"
#include "shell/main_loop.h"
#include "support/lane_programs.h"

namespace {
// The count has to be global: operator new is.
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line: inlined, the compiler would pair operator new with free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace edrive {
namespace {

// Allocations made while `code` runs.
template <class F>
long allocationsOf(F&& code) {
  const long before = allocations.load();
  code();
  return allocations.load() - before;
}

TEST(Allocations, LiveNumbersAreFormattedWithoutAllocating) {
  HeadlessRig rig("");
  rig.platform.text.setMode(ScreenMode::Graphics);
  (void)rig.screen.frame();
  char buffer[formattedNumberCapacity(20)];
  const long made = allocationsOf([&] {
    for (int k = 0; k < 2000; ++k) {
      const double v = k * 1234.56789e-3 - 700.0;
      rig.platform.text.moveTo(2, 60);
      rig.platform.text.writeNumber("#######.####", v);
      rig.platform.text.moveTo(28, 15);
      rig.platform.text.writeNumber("L    =########.###"_cp, v * 1e6, false);
      (void)rig.screen.cell(2, 60);  // formats the numbers left for later
      (void)formatNumberTo(buffer, "##.##", v * 1e30);  // too wide: the long way, on the stack
      (void)formatNumberTo(buffer, "#.###################", v);
    }
  });
  EXPECT_EQ(made, 0);
}

TEST(Allocations, ScreenWritesAndTheirRasterAllocateNothing) {
  for (const ScreenMode mode : {ScreenMode::Graphics, ScreenMode::Vga256, ScreenMode::Text80}) {
    ScreenBuffer screen;
    screen.setMode(mode);
    const ScreenBuffer& shown = screen;
    const long made = allocationsOf([&] {
      for (int k = 0; k < 3000; ++k) {
        screen.putCell(1 + k % 20, 1 + k % 37, static_cast<std::uint8_t>('0' + k % 10), 15);
        screen.setPixel(k % 300, k % 190, 4);
        if (k % 100 == 0) (void)shown.frame();
        if (k % 500 == 0) screen.scrollUp();
        if (k % 700 == 0 && screen.hasPixels()) screen.frame()[0] = 1;
        (void)screen.pixel(k % 320, k % 200);
      }
    });
    EXPECT_EQ(made, 0) << static_cast<int>(mode);
  }
}

std::string downs(int n) {
  std::string keys;
  for (int k = 0; k < n; ++k) keys += "Down ";
  return keys;
}

// One whole headless calculation of tulem-98's example at integration step h.
long allocationsOfRun(const std::string& h, const std::string& view) {
  const std::string script = "F4 " + downs(17) + "Enter " + h + " Enter Esc " + view + " x x";
  HeadlessRig rig(script);
  DriveProgram program(rig.platform, seriesProfile());
  const long made = allocationsOf([&] {
    rig.run([&] {
      bindExitQuestion(program);
      runMainLoop(program);
    });
  });
  const double passes = program.core.simulation.t / std::stod(h);
  EXPECT_GT(passes, 1.05 * 20 / std::stod(h) - 2) << "the run did not reach its end at h = " << h;
  return made;
}

// Ten times the passes (10 501 against 105 001): what a run allocates beyond its
// fixed set-up comes from its steps.
TEST(Allocations, MorePassesOfAHeadlessRunAllocateNoMore) {
  for (const std::string view : {"", "~50 F8"}) {
    const long coarse = allocationsOfRun("0.002", view);
    const long fine = allocationsOfRun("0.0002", view);
    RecordProperty("coarse" + view, std::to_string(coarse));
    std::printf("%s: %ld allocations at h = 0.002, %ld at h = 0.0002\n", view.empty() ? "graph" : "numeric", coarse,
                fine);
    EXPECT_LE(fine - coarse, 0) << (view.empty() ? "graph view" : "numeric view");
  }
}

// A sweep in lanes, on this processor's widest path: its runs' steps allocate
// nothing either (sixteen runs of 10 501 passes against 105 001).
TEST(Allocations, MorePassesOfASweepInLanesAllocateNoMore) {
  const auto allocationsOfSweep = [&](double h) {
    std::vector<testing::LaneRun> runs;
    for (int i = 0; i < 16; ++i)
      runs.push_back({{{seriesEntry::integrationStep, h}, {seriesEntry::staticTorque, 100.0 + 10 * i}}, {}});
    testing::PreparedSweep sweep = testing::prepareSweep(seriesDriveProfile(), runs);
    const LaneKernel kernel = kernelFor(machineLanePath(), runs.size());
    return allocationsOf([&] { (void)calculateUnattendedRuns(sweep.toCalculate, kernel); });
  };
  const long coarse = allocationsOfSweep(0.002);
  const long fine = allocationsOfSweep(0.0002);
  EXPECT_LE(fine - coarse, 0) << coarse << " allocations at h = 0.002, " << fine << " at h = 0.0002";
}

}  // namespace
}  // namespace edrive
